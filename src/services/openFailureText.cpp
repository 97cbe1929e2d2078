/*
 * Builds the error text in steps: the overload for an open result picks the reason or passes its
 * read failure on, and the overload taking a reason string joins it to the path.
 */
#include "openFailureText.h"

#include "base/stringIds.h"
#include "files/nativeFile.h"
#include "resources.h"

namespace {

std::u16string readFailureReason(const readFailure& failure) {
  switch (failure.what) {
  case readFailure::kind::notRegularFile:
    return loadString(stringNotRegularFile);
  case readFailure::kind::tooLarge: {
    // Shifting by 20 divides by 1048576 and drops the remainder: 67108864 bytes would read as 64.
    const std::string megabytes = std::to_string(largestDrawingFile >> 20);
    // Decimal digits are ASCII, so widening each char gives valid UTF-16.
    return formatString(stringFileTooLarge, std::u16string(megabytes.begin(), megabytes.end()));
  }
  case readFailure::kind::system:
    break;
  }
  return systemErrorText(failure.error);
}

} // namespace

std::u16string openFailureText(const std::u16string& path, const std::u16string& reason) {
  return formatString(stringErrorOpening, path) + u'\n' + reason;
}

std::u16string openFailureText(const std::u16string& path, const readFailure& failure) {
  return openFailureText(path, readFailureReason(failure));
}

// Without a read failure, the file counts as read but not a schematic.
std::u16string openFailureText(const std::u16string& path, const openResult& result) {
  return result.unreadable ? openFailureText(path, *result.unreadable)
                           : openFailureText(path, loadString(stringNotSchematic));
}
