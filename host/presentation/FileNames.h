#pragma once
// Names that reach a path (skin pictures, sounds) are plain file names, and files are
// found without regard to letter case, as the skins and games were written for.
#include <QString>

namespace presentation {

// The path of `fileName` in `folder`, matching the name without regard to case; the
// exact-case path when no entry matches (so the caller's open fails as usual).
QString FindFile(const QString &folder, const QString &fileName);

} // namespace presentation
