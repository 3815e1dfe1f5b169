#include "WordList.h"

#include <QFile>
#include <QStringDecoder>

namespace kgame {

namespace {

// Lists are small; a larger file is not a word list and is not read whole.
constexpr qint64 MaxListBytes = 16 * 1024 * 1024;

QString Decode(const QByteArray &bytes)
{
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(data);
    if (utf8.hasError())
        text = QString::fromLatin1(data);
    return text;
}

} // namespace

ListFile ReadListFile(const QString &path)
{
    ListFile list;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > MaxListBytes)
        return list;
    QString text = Decode(file.readAll());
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
