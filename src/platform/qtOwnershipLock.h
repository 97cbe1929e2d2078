#pragma once

#include "services/recoveryFiles.h"

// A lock file held with QLockFile. The file names the holding process, so a lock whose process
// has ended is taken over; a lock is never taken over for its age alone, since a program may run
// for days.
std::unique_ptr<ownershipLock> makeQtOwnershipLock(const std::filesystem::path& lockFile);
