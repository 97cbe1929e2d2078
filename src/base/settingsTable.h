#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

// The ids of the program's settings. Every id ends in the byte 0xFF; the high byte tells them
// apart. A setting is stored under its id in four lower-case hexadecimal digits.
constexpr std::uint32_t settingLinksColor = 0x01FF;
constexpr std::uint32_t settingSelectionColor = 0x02FF;
constexpr std::uint32_t settingBackgroundColor = 0x03FF;
constexpr std::uint32_t settingGridColor = 0x04FF;
constexpr std::uint32_t settingDefaultColor = 0x05FF;
constexpr std::uint32_t settingSvgBorder = 0x07FF;
constexpr std::uint32_t settingBmpBorder = 0x08FF;
constexpr std::uint32_t settingBmpScale = 0x09FF;
constexpr std::uint32_t settingBmpSelection = 0x0AFF;
constexpr std::uint32_t settingTextSize = 0x0BFF;
constexpr std::uint32_t settingZoomStep = 0x0CFF;
constexpr std::uint32_t settingLineWidth = 0x0DFF;
constexpr std::uint32_t settingGridSize = 0x0EFF;
constexpr std::uint32_t settingBmpDpi = 0x0FFF;
constexpr std::uint32_t settingVisionInterval = 0x12FF;
constexpr std::uint32_t settingBottomBar = 0x13FF;
constexpr std::uint32_t settingAutosaveSeconds = 0x14FF;
constexpr std::uint32_t settingSimulationSeconds = 0x15FF; // a simulation's time limit

// How the settings screen shows and edits a setting.
enum class settingKind : char {
  color = 'c',  // a colour 0x00BBGGRR
  number = 'n', // a number within [minimum, maximum]
  choice = 'l', // the index of a line of the string `choices`
};

struct settingDescriptor {
  std::uint32_t id;
  settingKind kind;
  std::int32_t minimum;
  std::int32_t maximum;
  std::uint32_t choices;                // string id whose "\n"-separated lines are the choices
  std::optional<std::int32_t> firstRun; // none: not written on a first run, reads 0
                                        // (laterSettings are not written either)
  std::uint32_t label;                  // string id of the setting's label
};

// Every setting, in the order in which the settings screen looks them up.
inline constexpr std::array<settingDescriptor, 18> settingsTable = {{
    {settingLinksColor, settingKind::color, 0, 0, 0, std::nullopt, 160},
    {settingSelectionColor, settingKind::color, 0, 0, 0, 0x005858FF, 161},
    {settingBackgroundColor, settingKind::color, 0, 0, 0, 0x00FFFFFF, 162},
    {settingGridColor, settingKind::color, 0, 0, 0, 0x00DEDEDE, 163},
    {settingDefaultColor, settingKind::color, 0, 0, 0, 0, 164},
    {settingGridSize, settingKind::choice, 0, 3, 181, 2, 175},
    {settingSvgBorder, settingKind::number, 0, 100, 0, 12, 168},
    {settingBmpBorder, settingKind::number, 0, 100, 0, 12, 170},
    {settingBmpScale, settingKind::choice, 0, 0, 182, 1, 171},
    {settingBmpDpi, settingKind::number, 0, 99999, 0, 96, 180},
    {settingBmpSelection, settingKind::choice, 0, 0, 183, std::nullopt, 172},
    {settingTextSize, settingKind::number, 3, 99, 0, 16, 173},
    {settingZoomStep, settingKind::number, 101, 12800, 0, 150, 174},
    {settingLineWidth, settingKind::number, 1, 50, 0, 1, 176},
    {settingVisionInterval, settingKind::choice, 0, 0, 184, 1, 177},
    {settingBottomBar, settingKind::choice, 0, 0, 185, 0, 178},
    {settingAutosaveSeconds, settingKind::number, 0, 3600, 0, 60, 340},
    {settingSimulationSeconds, settingKind::number, 1, 3600, 0, 30, 830},
}};

// The order in which a first run writes the first-run values.
inline constexpr std::array<std::uint32_t, 14> firstRunOrder = {
    settingBackgroundColor, settingDefaultColor, settingGridColor, settingSelectionColor,
    settingLineWidth,       settingBmpBorder,    settingBmpScale,  settingBmpDpi,
    settingGridSize,        settingZoomStep,     settingSvgBorder, settingTextSize,
    settingVisionInterval,  settingBottomBar,
};

// Settings that came after the first settings files were written. Such a file lacks them, and a
// first run (which only restores the settings above) need not write them: while one is missing
// it reads as its first-run value, so an existing user gets the same default as a new one.
inline constexpr std::array<std::uint32_t, 2> laterSettings = {settingAutosaveSeconds,
                                                               settingSimulationSeconds};

// A zoom step below this value means no settings were ever written: a first run.
constexpr std::int32_t firstRunZoomStep = 101;

// The descriptor of id; nullptr when no setting has that id.
constexpr const settingDescriptor* findSetting(std::uint32_t id) {
  for (const settingDescriptor& setting : settingsTable)
    if (setting.id == id)
      return &setting;
  return nullptr;
}

// What a setting reads as while the settings hold no value for it.
constexpr std::int32_t missingSettingValue(std::uint32_t id) {
  const bool later =
      std::find(laterSettings.begin(), laterSettings.end(), id) != laterSettings.end();
  return later ? findSetting(id)->firstRun.value_or(0) : 0;
}

// The value of a number setting kept within its range; other values pass unchanged.
constexpr std::int32_t withinRange(std::uint32_t id, std::int32_t value) {
  const settingDescriptor* setting = findSetting(id);
  return setting && setting->kind == settingKind::number
             ? std::clamp(value, setting->minimum, setting->maximum)
             : value;
}
