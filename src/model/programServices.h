#pragma once

#include <cstdint>
#include <functional>
#include <string>

// What the model and the file code ask of the program around it: texts in the user's language,
// numeric settings (from the settings store's memory), message boxes, and the folder new documents
// are named in. The shell fills these at start-up. Without them (in tests, say) a text reads "???",
// a setting reads 0, a message is not shown and answers 0, and the folder is empty.
struct programServices {
  std::function<std::u16string(std::uint32_t id)> loadString;
  std::function<std::int32_t(std::uint32_t setting)> getNumber;
  std::function<int(const std::u16string& text, unsigned flags)> showMessage;
  std::u16string documentsFolder;
};

programServices& currentProgramServices();

std::u16string programString(std::uint32_t id);
std::int32_t programSetting(std::uint32_t setting);
// Shows the text of a string-table entry in a message box with the program's title.
int programMessage(std::uint32_t stringId, unsigned flags);
