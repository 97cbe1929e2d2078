#include "writeFailureText.h"

#include <cstring>

#include "files/atomicFile.h"
#include "model/pathText.h"
#include "model/stringIds.h"
#include "resources.h"

std::u16string writeFailureText(const writeFailure& failure) {
  if (!failure.happened())
    return {};
  const std::u16string path = displayedPathText(pathText(failure.path.string()));
  if (failure.notRegularFile)
    return formatString(stringNotRegularTarget, path);
  // The system's reason in the user's language, as the C library gives it (UTF-8 here).
  return formatString(stringCannotWrite, path) + u"\n" +
         displayedPathText(pathText(std::strerror(failure.systemError)));
}
