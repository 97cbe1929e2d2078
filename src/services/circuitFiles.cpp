/*
 * Loads the model library for the netlist and words the findings of the rules check, filling each
 * %s of a translated text from left to right.
 */
#include "circuitFiles.h"

#include "base/stringIds.h"
#include "files/atomicFile.h"
#include "model/pathText.h"
#include "services/application.h"
#include "services/resources.h"

namespace {

// The model library is a few kilobytes; anything larger is no library of ours.
constexpr std::uintmax_t largestModelLibrary = 4 * 1024 * 1024;

std::u16string decimal(std::int32_t number) {
  const std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}

} // namespace

modelLibrary programModelLibrary() {
  modelLibrary library;
  const auto path = programFilePath("models/models.lib");
  // readFileBytes returns true on failure here; a fresh empty library is then returned, so no
  // partly read text gets out.
  if (!path || readFileBytes(*path, library.text, largestModelLibrary))
    return {};
  library.path = path->string();
  return library;
}

std::u16string findingText(const finding& f, bool withPlace) {
  // The kind is an offset from the first finding's id, so the string ids must follow the order of
  // the kinds.
  std::u16string text = loadString(stringFindingOpenPin + static_cast<std::uint32_t>(f.kind));
  std::size_t at = 0;
  for (const std::u16string& argument : f.arguments) {
    at = text.find(u"%s", at);
    if (at == std::u16string::npos)
      break;
    text.replace(at, 2, argument);
    // Continues after the inserted text, so a %s inside an argument is not taken for the next
    // placeholder.
    at += argument.size();
  }
  if (!withPlace)
    return text;
  std::u16string placed = loadString(stringFindingAt);
  at = 0;
  for (const std::u16string& part : {text, decimal(f.place.x), decimal(f.place.y)}) {
    at = placed.find(u"%s", at);
    if (at == std::u16string::npos)
      break;
    placed.replace(at, 2, part);
    at += part.size();
  }
  return placed;
}
