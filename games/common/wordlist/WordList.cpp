#include "WordList.h"

#include <QFile>
#include <QStringDecoder>

namespace kgame {

QString DecodeText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

bool ReadListBytes(const QString &path, qint64 maxBytes, QByteArray &bytes)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > maxBytes)
        return false;
    bytes = file.readAll();
    return true;
}

ListFile ReadListFile(const QString &path, qint64 maxBytes)
{
    ListFile list;
    QByteArray bytes;
    if (!ReadListBytes(path, maxBytes, bytes))
        return list;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QString text = DecodeText(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    list.lines = text.split(QLatin1Char('\n'));
    // A final line end closes the last line rather than opening an empty one.
    if (!list.lines.isEmpty() && list.lines.last().isEmpty())
        list.lines.removeLast();
    list.ok = true;
    return list;
}

QString LanguageListName(int level, const QString &lang)
{
    return QStringLiteral("words%1%2.txt").arg(level).arg(lang);
}

QString PlainListName(int level)
{
    return QStringLiteral("words%1.txt").arg(level);
}

} // namespace kgame
