#pragma once
// The installation folder as the operating system holds it: which process uses its files,
// and why a file in it could not be written.
#include "core/Api.h"

#include <QString>

namespace kel {

// Why a file in the folder could not be written, in the user's words: "the disk holding the
// folder "…" is full" or "the folder "…" cannot be written to (…)"; empty when neither is
// known. `error` is the system's error number of the failure when known; with 0 the folder
// and its disk are looked at instead.
KPLATFORM_API QString WriteFailureReason(const QString &folder, int error = 0);

// How a claim on a file ended.
enum class Claim {
    Taken,         // this process holds the file until it ends
    HeldElsewhere, // another process holds it
    Failed,        // the file could not be opened to be claimed; `error` says why
};

// Claims a file for this process until it ends. The claim is on the file itself, its links
// followed, so a second name for it (a symbolic link, a hard link, a bind mount) finds the
// same claim. It is a lock the system lets go of when the process ends in any way, killed
// included, so a copy that died never blocks the next. Claiming a file this process already
// holds is Taken. `error` gets the system's error number of a Failed claim.
KPLATFORM_API Claim ClaimFile(const QString &path, int *error = nullptr);

} // namespace kel
