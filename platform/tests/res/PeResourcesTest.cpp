#include "res/PeResources.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

QByteArray englishLibrary()
{
    QFile f(QDir(qEnvironmentVariable("KELVARA_APP_DIR")).filePath("0.dll"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void putU32(QByteArray &d, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        d[at + i] = char((v >> (8 * i)) & 0xFF);
}

quint32 getU32(const QByteArray &d, qsizetype at)
{
    quint32 v = 0;
    std::memcpy(&v, d.constData() + at, 4);
    return v;
}

// File offset of the resource section's data (its root directory).
qsizetype resourceRoot(const QByteArray &d)
{
    const qsizetype section = d.indexOf(QByteArray(".rsrc\0\0\0", 8));
    return section < 0 ? -1 : qsizetype(getU32(d, section + 20));
}

// Reads everything a caller may ask for; must never touch memory outside the data.
void useAll(const res::PeResources &pe)
{
    for (int id : {0, 1, 9, 15, 16, 301, 1001, 4603, 65535})
        (void)pe.String(id);
    (void)pe.Resource("CUSTOM", 1001);
    (void)pe.Resource(6, 1);
}

} // namespace

TEST(PeResources, ReadsTheEnglishLibrary)
{
    const QByteArray dll = englishLibrary();
    ASSERT_FALSE(dll.isEmpty());
    res::PeResources pe;
    ASSERT_TRUE(pe.Parse(dll));
    EXPECT_EQ(pe.String(1), "OK");
    EXPECT_EQ(pe.String(4603), "Total");
    EXPECT_EQ(pe.String(1000), QString());
    EXPECT_EQ(pe.String(-5), QString());
    EXPECT_TRUE(pe.Resource("custom", 1001).startsWith("\xFF\xD8"));
    EXPECT_TRUE(pe.Resource("CUSTOM", 1003).isEmpty());
}

TEST(PeResources, MalformedFilesAreErrors)
{
    const QByteArray dll = englishLibrary();
    ASSERT_FALSE(dll.isEmpty());
    const qsizetype pe = getU32(dll, 0x3C);
    const qsizetype root = resourceRoot(dll);
    ASSERT_GT(root, 0);
    const struct {
        const char *name;
        std::function<void(QByteArray &)> spoil;
    } cases[] = {
        {"empty", [](QByteArray &d) { d.clear(); }},
        {"text file", [](QByteArray &d) { d = "Language=0\r\n"; }},
        {"headers only", [](QByteArray &d) { d.truncate(200); }},
        {"cut in the resources", [root](QByteArray &d) { d.truncate(root + 40); }},
        {"PE header outside", [](QByteArray &d) { putU32(d, 0x3C, 0x7FFFFFF0); }},
        {"no PE signature", [pe](QByteArray &d) { d[pe] = 'X'; }},
        {"section table outside", [pe](QByteArray &d) { d[pe + 6] = char(0xFF); d[pe + 7] = char(0xFF); }},
        {"resources outside every section", [pe](QByteArray &d) { putU32(d, pe + 24 + 112 + 16, 0x7FFF0000); }},
        {"too many directory entries", [root](QByteArray &d) { d[root + 14] = char(0xFF); d[root + 15] = char(0x7F); }},
        {"subdirectory outside", [root](QByteArray &d) { putU32(d, root + 20, 0x8FFFFFF0); }},
        {"directory pointing at itself", [root](QByteArray &d) { putU32(d, root + 20, 0x80000000); }},
    };
    for (const auto &c : cases) {
        QByteArray d = dll;
        c.spoil(d);
        res::PeResources parsed;
        QString why;
        EXPECT_FALSE(parsed.Parse(d, &why)) << c.name;
        EXPECT_FALSE(why.isEmpty()) << c.name;
        useAll(parsed);
    }
}

// Any one spoilt byte or any length of the file: parsing may fail but never reads
// outside the file (the test build checks every access).
TEST(PeResources, NoSpoiltByteOrCutCrashes)
{
    const QByteArray dll = englishLibrary();
    const qsizetype root = resourceRoot(dll);
    ASSERT_GT(root, 0);
    const qsizetype headerEnd = 0x200;
    for (qsizetype i = 0; i < dll.size(); ++i) {
        if (i >= headerEnd && i < root)
            continue;
        if (i > root + 0x300)
            break;
        for (char value : {char(0xFF), char(0x80), char(0x00)}) {
            QByteArray d = dll;
            d[i] = value;
            res::PeResources parsed;
            parsed.Parse(d);
            useAll(parsed);
        }
    }
    for (qsizetype n = 0; n < dll.size(); n += 7) {
        res::PeResources parsed;
        parsed.Parse(dll.left(n));
        useAll(parsed);
    }
}
