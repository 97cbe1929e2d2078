#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The program's settings: one value per setting, named by the setting's id in "%04x" and kept as
// text. A value that is not a decimal 32-bit number reads as the number 0.

// One opened settings key. Discarding it writes its changes out.
class settingsKey {
public:
  virtual ~settingsKey() = default;
  // The value's text; none when the value is missing or is not a plain text.
  virtual std::optional<std::u16string> value(const std::string& name) const = 0;
  virtual void setValue(const std::string& name, const std::u16string& text) = 0;
};

// Where the settings live. Every access opens the key afresh, so nothing is held open between
// accesses.
class settingsBackend {
public:
  virtual ~settingsBackend() = default;
  // The program's key; nullptr when it cannot be opened.
  virtual std::unique_ptr<settingsKey> openKey() = 0;
};

// One access to one setting: build it, read or write, discard it.
struct settingValue {
  std::string valueName; // "%04x" of the id
  std::uint32_t settingId = 0;
  std::unique_ptr<settingsKey> registryKey; // none when the key could not be opened
};

settingValue openSetting(std::uint32_t id);

// The setting as a number; 0 when the value is not a number. When there is no key or no value, 0
// too, except for the later settings, which read their first-run value (settingsTable.h).
std::int32_t getNumber(const settingValue& setting);

// The setting's text; empty when the value is missing, is not a text or is longer than
// maxSettingText characters; none when there is no key.
constexpr std::size_t maxSettingText = 259;
std::optional<std::u16string> getText(const settingValue& setting);

// Stores value and returns it; with no key nothing is stored and the result is 0. The cached
// settings follow every store.
std::int32_t setNumber(const settingValue& setting, std::int32_t value);

// Stores text; false when there is no key and nothing was stored.
bool setText(const settingValue& setting, const std::u16string& text);

// Makes backend the store of every setting. On a first run (zoom step below 101) it writes the
// first-run values and calls registerFileType, whose failure is not reported; in every case it
// loads the cached settings.
void openSettingsStore(std::unique_ptr<settingsBackend> backend,
                       const std::function<bool()>& registerFileType);

// Makes backend the store for a program that reads the settings but never changes them (the
// command-line tool): nothing is ever written, the file type is not registered, and before any
// first run has written the settings every setting reads its first-run value.
void openSettingsStoreReadOnly(std::unique_ptr<settingsBackend> backend);

// Drops the store: settings read 0 and the cache returns to its first-run values.
void closeSettingsStore();

// The cached interval of the vision reminder (the choice of setting 0x12FF). The other cached
// settings are the primitive defaults of the model.
std::int32_t visionInterval();
