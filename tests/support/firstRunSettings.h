#pragma once

#include "base/settingsTable.h"
#include "model/programServices.h"

// Makes every setting read its first-run value (grid 16, the default colours, ...) for whatever
// is made after it; declare it before the documents of a fixture.
struct firstRunSettings {
  firstRunSettings() {
    currentProgramServices().getNumber = [](std::uint32_t id) {
      const settingDescriptor* setting = findSetting(id);
      return setting ? setting->firstRun.value_or(0) : 0;
    };
  }
};
