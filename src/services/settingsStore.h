#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/drawingStyle.h"

// The program's settings: one value per setting, named by the setting's id in "%04x" and kept as
// text. A value that is not a decimal 32-bit number reads as the number 0.

// One opened settings key. Discarding it writes its changes out.
class settingsKey {
public:
  virtual ~settingsKey() = default;
  // The names of the values the key holds.
  virtual std::vector<std::string> names() const = 0;
  // The value's text; none when the value is missing or is not a plain text.
  virtual std::optional<std::u16string> value(const std::string& name) const = 0;
  virtual void setValue(const std::string& name, const std::u16string& text) = 0;
};

// Where the settings live. The store opens the key once to read every value, and once more for
// each change it writes; nothing is held open between accesses.
class settingsBackend {
public:
  virtual ~settingsBackend() = default;
  // The program's key; nullptr when it cannot be opened.
  virtual std::unique_ptr<settingsKey> openKey() = 0;
};

// Told the ids of the settings whose values changed.
using settingsListener = std::function<void(const std::vector<std::uint32_t>& changed)>;

class settingsStore;

// A listener's registration: the listener is called until the subscription is reset or
// destroyed. It may outlive the store.
class settingsSubscription {
public:
  settingsSubscription() = default;
  settingsSubscription(settingsSubscription&& other) noexcept;
  settingsSubscription& operator=(settingsSubscription&& other) noexcept;
  ~settingsSubscription() { reset(); }

  void reset();

private:
  friend class settingsStore;
  struct listeners;
  settingsSubscription(std::weak_ptr<listeners> owner, std::uint64_t id)
      : owner_(std::move(owner)), id_(id) {}

  std::weak_ptr<listeners> owner_;
  std::uint64_t id_ = 0;
};

// The settings held in memory. Opening reads the whole key once; every read is answered from
// memory; every change is written through to the backend at once, and the listeners are told the
// ids whose values changed. Without a key (never opened, or the key could not be opened) a number
// reads as it does while missing and a text reads as none.
class settingsStore {
public:
  settingsStore();
  ~settingsStore();
  settingsStore(const settingsStore&) = delete;
  settingsStore& operator=(const settingsStore&) = delete;

  // Reads every value of backend's key. On a first run (zoom step below 101) it writes the
  // first-run values and calls registerFileType, whose failure is not reported. When the key
  // could be read, the listeners are told that every setting of the table may have changed.
  void open(std::unique_ptr<settingsBackend> backend,
            const std::function<bool()>& registerFileType);
  // The same for a program that reads the settings but never changes them (the command-line
  // tool): nothing is ever written, the file type is not registered, and before any first run has
  // written the settings every setting with a first-run value reads it. Changes still reach
  // memory and the listeners.
  void openReadOnly(std::unique_ptr<settingsBackend> backend);
  // Forgets the values and the backend; the listeners stay subscribed and are not told.
  void close();

  // Whether the key could be read: when the store was opened, or at a later write.
  bool readable() const { return readable_; }

  // The setting as a number; 0 when the value is not a number. While the value is missing, 0 too,
  // except for the later settings, which read their first-run value (settingsTable.h).
  std::int32_t number(std::uint32_t id) const;
  // The number kept within the setting's range when it is a number setting (withinRange).
  std::int32_t numberWithinRange(std::uint32_t id) const;

  // The setting's text; empty when the value is missing, is not a text or is longer than
  // maxText characters; none when there is no key.
  static constexpr std::size_t maxText = 259;
  std::optional<std::u16string> text(std::uint32_t id) const;

  // Stores value and returns it; when the key cannot be opened nothing is stored and the result
  // is 0.
  std::int32_t setNumber(std::uint32_t id, std::int32_t value);
  // Stores text; false when the key cannot be opened and nothing was stored.
  bool setText(std::uint32_t id, const std::u16string& text);

  // Registers listener for every later change; it is told after the new value is in memory.
  [[nodiscard]] settingsSubscription subscribe(settingsListener listener);

private:
  bool store(std::uint32_t id, const std::u16string& text);
  bool writeThrough(const std::vector<std::pair<std::uint32_t, std::u16string>>& values);
  void readAll(std::unique_ptr<settingsBackend> backend);
  void load(const settingsKey& key);
  void notify(const std::vector<std::uint32_t>& changed);

  std::unique_ptr<settingsBackend> backend_;
  std::map<std::uint32_t, std::u16string> values_;
  bool readable_ = false;
  bool readOnly_ = false;
  std::shared_ptr<settingsSubscription::listeners> listeners_;
};

// The settings of the current program session (programSession.h).
settingsStore& programSettings();

// The grid step the settings choose for new and opened documents; that of a first run for a choice
// out of range.
std::int32_t gridSizeSetting(const settingsStore& settings);

// The drawing choices the settings hold: the colours of new primitives, the pen width of new
// plain lines and the selection colour; their first-run values while the settings cannot be read.
drawingStyle drawingStyleOf(const settingsStore& settings);

// The interval of the vision reminder (the choice of setting 0x12FF); its first-run value when
// the settings could not be read.
std::int32_t visionInterval();
