#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/settingsStore.h"

// Settings kept in memory, with a record of what the store did to them. A value of none stands for
// one that is not a text (a list, say).
struct memorySettings {
  std::map<std::string, std::optional<std::u16string>> values;
  std::vector<std::string> writes; // the names written, in order
  int opens = 0;                   // the keys opened, successfully or not
  bool available = true;           // false: the key cannot be opened
};

class memorySettingsKey : public settingsKey {
public:
  explicit memorySettingsKey(memorySettings& settings) : settings_(settings) {}
  std::vector<std::string> names() const override {
    std::vector<std::string> names;
    for (const auto& [name, value] : settings_.values)
      names.push_back(name);
    return names;
  }
  std::optional<std::u16string> value(const std::string& name) const override {
    const auto found = settings_.values.find(name);
    return found == settings_.values.end() ? std::nullopt : found->second;
  }
  void setValue(const std::string& name, const std::u16string& text) override {
    settings_.values[name] = text;
    settings_.writes.push_back(name);
  }

private:
  memorySettings& settings_;
};

// A backend over settings that the caller keeps, or over its own when given none.
class memorySettingsBackend : public settingsBackend {
public:
  memorySettingsBackend() : owned_(std::make_unique<memorySettings>()), settings_(*owned_) {}
  explicit memorySettingsBackend(memorySettings& settings) : settings_(settings) {}
  std::unique_ptr<settingsKey> openKey() override {
    ++settings_.opens;
    return settings_.available ? std::make_unique<memorySettingsKey>(settings_) : nullptr;
  }

private:
  std::unique_ptr<memorySettings> owned_;
  memorySettings& settings_;
};
