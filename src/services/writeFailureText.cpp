/*
 * Turns the record of a failed write into text for the user, worded by the string table.
 */
#include "writeFailureText.h"

#include "base/stringIds.h"
#include "files/atomicFile.h"
#include "files/nativeFile.h"
#include "model/pathText.h"
#include "resources.h"

std::u16string writeFailureText(const writeFailure& failure) {
  if (!failure.happened())
    return {};
  const std::u16string path = displayedPathText(pathText(failure.path.string()));
  if (failure.notRegularFile)
    return formatString(stringNotRegularTarget, path);
  return formatString(stringCannotWrite, path) + u"\n" +
         displayedPathText(systemErrorText(failure.systemError));
}

std::u16string withLastWriteFailure(std::u16string message) {
  // An empty reason means no write was the cause, so the message comes back without a trailing
  // line break.
  if (const std::u16string reason = writeFailureText(lastWriteFailure()); !reason.empty())
    message += u"\n" + reason;
  return message;
}
