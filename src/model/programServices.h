#pragma once

#include <cstdint>
#include <functional>
#include <string>

// What the file code asks of the program around it: texts in the user's language, message boxes,
// and the documents folder, which a save makes when missing. The shell fills these at start-up.
// Without them (in tests, say) a text reads "???", a message is not shown and answers 0, and the
// folder is empty.
struct programServices {
  std::function<std::u16string(std::uint32_t id)> loadString;
  std::function<int(const std::u16string& text, unsigned flags)> showMessage;
  std::u16string documentsFolder;
};

programServices& currentProgramServices();

std::u16string programString(std::uint32_t id);
// Shows the text of a string-table entry in a message box with the program's title.
int programMessage(std::uint32_t stringId, unsigned flags);
