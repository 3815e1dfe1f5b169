#pragma once
// The installation folder as the operating system holds it: which process runs on it, and
// why a file in it could not be written.
#include "core/Api.h"

#include <QString>

namespace kel {

// Why a file in the folder could not be written, in the user's words: "the disk holding the
// folder "…" is full" or "the folder "…" cannot be written to (…)"; empty when neither is
// known. `error` is the system's error number of the failure when known; with 0 the folder
// and its disk are looked at instead.
KPLATFORM_API QString WriteFailureReason(const QString &folder, int error = 0);

// Claims the folder for this process until it ends: false when another process holds it.
// The claim is a lock the system lets go of when the process ends in any way, killed
// included, so a copy that died never blocks the next. Claiming a folder this process
// already holds is true. A folder that cannot be opened is not claimed and gives true:
// the program's own checks of its files say what is wrong with it.
KPLATFORM_API bool ClaimFolder(const QString &folder);

} // namespace kel
