#include "GameFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace kgame {

namespace {

bool Inside(const QString &path, const QString &folder)
{
    return path.startsWith(folder + QLatin1Char('/'));
}

// The entry of `dir` whose name is `part` up to case; empty when none.
QString MatchPart(const QDir &dir, const QString &part)
{
    if (QFileInfo(dir.filePath(part)).exists())
        return part;
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names)
        if (name.compare(part, Qt::CaseInsensitive) == 0)
            return name;
    return {};
}

} // namespace

QString FindInFolder(const QString &folder, const QString &relativeName, EntryKind kind)
{
    if (folder.isEmpty() || relativeName.isEmpty() || relativeName.contains(QChar(0)))
        return {};
    if (relativeName.startsWith(QLatin1Char('/')) || relativeName.startsWith(QLatin1Char('\\')) ||
        (relativeName.size() >= 2 && relativeName.at(1) == QLatin1Char(':')))
        return {};
    static const QRegularExpression separators(QStringLiteral("[/\\\\]+"));
    const QStringList parts = relativeName.split(separators, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};

    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return {};
    QDir dir(root);
    QString path = root;
    bool linked = false;
    for (const QString &part : parts) {
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return {};
        const QString name = MatchPart(dir, part);
        if (name.isEmpty())
            return {};
        path = dir.filePath(name);
        linked = linked || QFileInfo(path).isSymLink();
        dir.setPath(path);
    }

    const QFileInfo found(path);
    // The root is canonical and every part a real entry of the folder before it: without a
    // link among them the path is canonical already, and only a link needs resolving.
    if (linked) {
        const QString real = found.canonicalFilePath();
        if (real.isEmpty() || !Inside(real, root))
            return {};
    }
    if (kind == EntryKind::File ? !found.isFile() : !found.isDir())
        return {};
    return path;
}

} // namespace kgame
