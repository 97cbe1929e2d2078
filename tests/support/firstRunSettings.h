#pragma once

#include <memory>

#include "services/settingsStore.h"
#include "support/memorySettings.h"

// Opens the program's settings over an empty store in memory, so that a first run gives every
// setting its first-run value (grid 16, the default colours, ...) for whatever is made after it,
// the model included; declare it before the documents of a fixture.
struct firstRunSettings {
  firstRunSettings() {
    programSettings().open(std::make_unique<memorySettingsBackend>(), [] { return true; });
  }
};
