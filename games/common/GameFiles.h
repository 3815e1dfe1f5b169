#pragma once
// Finding a game's data files. Names in settings and in the games' code were written for a
// file system that ignores case and separates with "\", so each part of a name is matched
// without regard to case, and "/" and "\" both separate parts. Names come from settings
// files and saved games, which are outside input: a lookup never leaves the folder.
#include <QString>

namespace kgame {

enum class EntryKind { File, Folder };

// The path of the entry `relativeName` inside `folder`, or empty when there is none, when
// the name is empty or absolute, when a part is "." or "..", or when the entry found lies
// outside the folder (a link leading out). An exact match of a part wins over a match that
// differs in case; among matches that differ only in case the first by name wins.
QString FindInFolder(const QString &folder, const QString &relativeName, EntryKind kind = EntryKind::File);

} // namespace kgame
