#include "settingsStore.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "base/settingsTable.h"
#include "model/schematic.h"
#include "programSession.h"

// The listeners of one store, each under the id its subscription holds.
struct settingsSubscription::listeners {
  std::uint64_t lastId = 0;
  std::map<std::uint64_t, std::shared_ptr<const settingsListener>> byId;
};

settingsSubscription::settingsSubscription(settingsSubscription&& other) noexcept
    : owner_(std::move(other.owner_)), id_(std::exchange(other.id_, 0)) {}

settingsSubscription& settingsSubscription::operator=(settingsSubscription&& other) noexcept {
  if (this != &other) {
    reset();
    owner_ = std::move(other.owner_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void settingsSubscription::reset() {
  if (const auto owner = owner_.lock())
    owner->byId.erase(id_);
  owner_.reset();
  id_ = 0;
}

namespace {

// A decimal 32-bit number, as every number is stored; anything else is no number.
std::optional<std::int32_t> parseNumber(const std::u16string& text) {
  if (text.empty() || text.size() > 16)
    return std::nullopt;
  char ascii[16];
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] > 0x7F)
      return std::nullopt;
    ascii[k] = static_cast<char>(text[k]);
  }
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(ascii, ascii + text.size(), number);
  if (error != std::errc() || end != ascii + text.size())
    return std::nullopt;
  return number;
}

std::u16string formatNumber(std::int32_t number) {
  const std::string digits = std::to_string(number);
  return {digits.begin(), digits.end()};
}

std::string valueName(std::uint32_t id) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string name;
  for (int shift = 28; shift >= 0; shift -= 4)
    if (const unsigned digit = (id >> shift) & 0xF; digit != 0 || !name.empty() || shift < 16)
      name.push_back(digits[digit]);
  return name;
}

// The id a value name stands for; none for a name that no id is stored under (upper-case
// digits, a missing leading zero, anything else).
std::optional<std::uint32_t> idOfName(const std::string& name) {
  std::uint32_t id = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id, 16);
  if (error != std::errc() || end != name.data() + name.size() || valueName(id) != name)
    return std::nullopt;
  return id;
}

std::vector<std::uint32_t> tableIds() {
  std::vector<std::uint32_t> ids;
  for (const settingDescriptor& setting : settingsTable)
    ids.push_back(setting.id);
  return ids;
}

} // namespace

settingsStore::settingsStore() : listeners_(std::make_shared<settingsSubscription::listeners>()) {}

settingsStore::~settingsStore() = default;

void settingsStore::load(const settingsKey& key) {
  values_.clear();
  readable_ = true;
  for (const std::string& name : key.names())
    if (const auto id = idOfName(name))
      if (auto text = key.value(name))
        values_[*id] = std::move(*text);
}

void settingsStore::readAll(std::unique_ptr<settingsBackend> backend) {
  backend_ = std::move(backend);
  values_.clear();
  readable_ = false;
  if (const auto key = backend_ ? backend_->openKey() : nullptr)
    load(*key);
}

void settingsStore::open(std::unique_ptr<settingsBackend> backend,
                         const std::function<bool()>& registerFileType) {
  readOnly_ = false;
  readAll(std::move(backend));
  if (number(settingZoomStep) < firstRunZoomStep) {
    std::vector<std::pair<std::uint32_t, std::u16string>> firstRun;
    for (std::uint32_t id : firstRunOrder)
      firstRun.emplace_back(id, formatNumber(*findSetting(id)->firstRun));
    writeThrough(firstRun);
    if (registerFileType)
      registerFileType();
  }
  if (readable_)
    notify(tableIds());
}

void settingsStore::openReadOnly(std::unique_ptr<settingsBackend> backend) {
  readAll(std::move(backend));
  readOnly_ = true;
  if (readable_ && number(settingZoomStep) < firstRunZoomStep)
    for (std::uint32_t id : firstRunOrder)
      values_[id] = formatNumber(*findSetting(id)->firstRun);
  if (readable_)
    notify(tableIds());
}

void settingsStore::close() {
  backend_.reset();
  values_.clear();
  readable_ = false;
  readOnly_ = false;
}

std::int32_t settingsStore::number(std::uint32_t id) const {
  const auto found = values_.find(id);
  return found != values_.end() ? parseNumber(found->second).value_or(0) : missingSettingValue(id);
}

std::int32_t settingsStore::numberWithinRange(std::uint32_t id) const {
  return withinRange(id, number(id));
}

std::optional<std::u16string> settingsStore::text(std::uint32_t id) const {
  if (!readable_)
    return std::nullopt;
  const auto found = values_.find(id);
  if (found == values_.end() || found->second.size() > maxText)
    return std::u16string{};
  return found->second;
}

std::int32_t settingsStore::setNumber(std::uint32_t id, std::int32_t value) {
  return store(id, formatNumber(value)) ? value : 0;
}

bool settingsStore::setText(std::uint32_t id, const std::u16string& text) {
  return store(id, text);
}

// Writes every value in order through one opening of the key and keeps those it wrote; false
// when the key cannot be opened. A key that could not be read at the opening of the store is read
// first. A read-only store keeps the values without writing them.
bool settingsStore::writeThrough(
    const std::vector<std::pair<std::uint32_t, std::u16string>>& values) {
  if (readOnly_) {
    if (!readable_)
      return false;
    for (const auto& [id, text] : values)
      values_[id] = text;
    return true;
  }
  const auto key = backend_ ? backend_->openKey() : nullptr;
  if (!key)
    return false;
  if (!readable_)
    load(*key);
  for (const auto& [id, text] : values) {
    key->setValue(valueName(id), text);
    values_[id] = text;
  }
  return true;
}

bool settingsStore::store(std::uint32_t id, const std::u16string& text) {
  const bool wasReadable = readable_;
  const auto before = values_.find(id);
  const bool changed = before == values_.end() || before->second != text;
  if (!writeThrough({{id, text}}))
    return false;
  if (!wasReadable)
    notify(tableIds()); // every value was read just now
  else if (changed)
    notify({id});
  return true;
}

void settingsStore::notify(const std::vector<std::uint32_t>& changed) {
  // A listener may subscribe or unsubscribe others, or itself, while being told: each is called
  // only while it is still subscribed.
  std::vector<std::pair<std::uint64_t, std::shared_ptr<const settingsListener>>> current(
      listeners_->byId.begin(), listeners_->byId.end());
  for (const auto& [id, listener] : current)
    if (listeners_->byId.count(id) != 0)
      (*listener)(changed);
}

settingsSubscription settingsStore::subscribe(settingsListener listener) {
  const std::uint64_t id = ++listeners_->lastId;
  listeners_->byId.emplace(id, std::make_shared<const settingsListener>(std::move(listener)));
  return {listeners_, id};
}

settingsStore& programSettings() { return programSession::current().settings; }

namespace {

// What a setting reads, or its first-run value while the settings cannot be read.
std::int32_t numberOrFirstRun(const settingsStore& settings, std::uint32_t id) {
  return settings.readable() ? settings.number(id) : *findSetting(id)->firstRun;
}

} // namespace

std::int32_t gridSizeSetting(const settingsStore& settings) {
  return gridSizeOfChoice(numberOrFirstRun(settings, settingGridSize)).value_or(defaultGridSize);
}

drawingStyle drawingStyleOf(const settingsStore& settings) {
  const auto color = [&settings](std::uint32_t id) {
    return static_cast<colorRef>(numberOrFirstRun(settings, id));
  };
  return {color(settingDefaultColor), color(settingLinksColor),
          numberOrFirstRun(settings, settingLineWidth), color(settingSelectionColor)};
}

std::int32_t visionInterval() {
  return numberOrFirstRun(programSettings(), settingVisionInterval);
}
