#include "settingsStore.h"

#include <charconv>
#include <cstdio>

#include "base/settingsTable.h"
#include "model/primitiveDefaults.h"

namespace {

constexpr std::int32_t firstRunVisionInterval = *findSetting(settingVisionInterval)->firstRun;

struct storeState {
  std::unique_ptr<settingsBackend> backend;
  std::int32_t visionInterval = firstRunVisionInterval;
};

storeState& state() {
  static storeState current;
  return current;
}

// A decimal 32-bit number, as every number is stored; anything else is no number.
std::optional<std::int32_t> parseNumber(const std::u16string& text) {
  std::string ascii;
  for (char16_t c : text) {
    if (c > 0x7F)
      return std::nullopt;
    ascii.push_back(static_cast<char>(c));
  }
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), number);
  if (ascii.empty() || error != std::errc() || end != ascii.data() + ascii.size())
    return std::nullopt;
  return number;
}

std::u16string formatNumber(std::int32_t number) {
  const std::string digits = std::to_string(number);
  return {digits.begin(), digits.end()};
}

void cacheSetting(std::uint32_t id, std::int32_t value) {
  primitiveDefaults& defaults = currentPrimitiveDefaults();
  switch (id) {
  case settingLineWidth:
    defaults.defaultLineWidth = value;
    break;
  case settingLinksColor:
    defaults.linksColor = static_cast<colorRef>(value);
    break;
  case settingSelectionColor:
    defaults.selectionColor = static_cast<colorRef>(value);
    break;
  case settingDefaultColor:
    defaults.defaultColor = static_cast<colorRef>(value);
    break;
  case settingVisionInterval:
    state().visionInterval = value;
    break;
  default:
    break;
  }
}

std::string valueName(std::uint32_t id) {
  char name[16];
  std::snprintf(name, sizeof name, "%04x", static_cast<unsigned>(id));
  return name;
}

bool isFirstRun() { return getNumber(openSetting(settingZoomStep)) < firstRunZoomStep; }

// The settings as a program that must not change them sees them: nothing it stores is written,
// and until the editor's first run has written the first-run values, those are what it reads.
class readOnlyKey : public settingsKey {
public:
  readOnlyKey(std::unique_ptr<settingsKey> stored, bool firstRun)
      : stored_(std::move(stored)), firstRun_(firstRun) {}
  std::optional<std::u16string> value(const std::string& name) const override {
    if (firstRun_)
      for (std::uint32_t id : firstRunOrder)
        if (valueName(id) == name)
          return formatNumber(*findSetting(id)->firstRun);
    return stored_->value(name);
  }
  void setValue(const std::string&, const std::u16string&) override {}

private:
  std::unique_ptr<settingsKey> stored_;
  bool firstRun_;
};

class readOnlyBackend : public settingsBackend {
public:
  readOnlyBackend(std::unique_ptr<settingsBackend> stored, bool firstRun)
      : stored_(std::move(stored)), firstRun_(firstRun) {}
  std::unique_ptr<settingsKey> openKey() override {
    auto key = stored_->openKey();
    return key ? std::make_unique<readOnlyKey>(std::move(key), firstRun_) : nullptr;
  }

private:
  std::unique_ptr<settingsBackend> stored_;
  bool firstRun_;
};

void writeFirstRunValues() {
  for (std::uint32_t id : firstRunOrder)
    setNumber(openSetting(id), *findSetting(id)->firstRun);
}

// A key that cannot be opened leaves the cache as it was rather than filling it with zeros, which
// would draw selections black and lines zero units wide.
void loadCache() {
  for (std::uint32_t id : {settingLinksColor, settingSelectionColor, settingVisionInterval,
                           settingDefaultColor, settingLineWidth})
    if (const settingValue setting = openSetting(id); setting.registryKey)
      cacheSetting(id, getNumber(setting));
}

} // namespace

settingValue openSetting(std::uint32_t id) {
  settingsBackend* backend = state().backend.get();
  return {valueName(id), id, backend ? backend->openKey() : nullptr};
}

std::int32_t getNumber(const settingValue& setting) {
  const auto text =
      setting.registryKey ? setting.registryKey->value(setting.valueName) : std::nullopt;
  return text ? parseNumber(*text).value_or(0) : missingSettingValue(setting.settingId);
}

std::optional<std::u16string> getText(const settingValue& setting) {
  if (!setting.registryKey)
    return std::nullopt;
  auto text = setting.registryKey->value(setting.valueName);
  if (!text || text->size() > maxSettingText)
    return std::u16string{};
  return text;
}

std::int32_t setNumber(const settingValue& setting, std::int32_t value) {
  if (!setting.registryKey)
    return 0;
  setting.registryKey->setValue(setting.valueName, formatNumber(value));
  cacheSetting(setting.settingId, value);
  return value;
}

bool setText(const settingValue& setting, const std::u16string& text) {
  if (!setting.registryKey)
    return false;
  setting.registryKey->setValue(setting.valueName, text);
  return true;
}

void openSettingsStore(std::unique_ptr<settingsBackend> backend,
                       const std::function<bool()>& registerFileType) {
  state().backend = std::move(backend);
  if (isFirstRun()) {
    writeFirstRunValues();
    registerFileType();
  }
  loadCache();
}

void openSettingsStoreReadOnly(std::unique_ptr<settingsBackend> backend) {
  state().backend = std::move(backend);
  const bool firstRun = isFirstRun();
  state().backend = std::make_unique<readOnlyBackend>(std::move(state().backend), firstRun);
  loadCache();
}

void closeSettingsStore() {
  state() = storeState{};
  currentPrimitiveDefaults() = primitiveDefaults{};
}

std::int32_t visionInterval() { return state().visionInterval; }
