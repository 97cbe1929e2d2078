#pragma once

#include <cstdint>
#include <functional>
#include <string>

// What the model asks of the program around it: texts in the user's language, numeric settings,
// and the folder new documents are named in. The shell fills these at start-up. Without them (in
// tests, say) a text reads "???", a setting reads 0 and the folder is empty.
struct programServices {
  std::function<std::u16string(std::uint32_t id)> loadString;
  std::function<std::int32_t(std::uint32_t setting)> getNumber;
  std::u16string documentsFolder;
};

programServices& currentProgramServices();

std::u16string programString(std::uint32_t id);
std::int32_t programSetting(std::uint32_t setting);
