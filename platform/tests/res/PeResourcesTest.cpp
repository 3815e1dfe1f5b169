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

namespace {

void putU16(QByteArray &d, qsizetype at, quint16 v)
{
    d[at] = char(v & 0xFF);
    d[at + 1] = char(v >> 8);
}

// A PE32+ file with one resource section holding `rsrc` (its root directory first), laid
// out as a linker lays it out: headers in the first 0x400 bytes, the section at VA 0x1000.
QByteArray peWithResources(const QByteArray &rsrc)
{
    const qsizetype pe = 0x40, opt = pe + 24, sections = opt + 240, raw = 0x400;
    QByteArray d(raw, '\0');
    d[0] = 'M';
    d[1] = 'Z';
    putU32(d, 0x3C, pe);
    d.replace(pe, 4, QByteArray("PE\0\0", 4));
    putU16(d, pe + 4, 0x8664);
    putU16(d, pe + 6, 1);
    putU16(d, pe + 20, 240);
    putU16(d, opt, 0x20b);
    putU32(d, opt + 108, 16);
    putU32(d, opt + 112 + 16, 0x1000);
    putU32(d, opt + 112 + 20, quint32(rsrc.size()));
    d.replace(sections, 5, ".rsrc");
    putU32(d, sections + 8, quint32(rsrc.size()));
    putU32(d, sections + 12, 0x1000);
    putU32(d, sections + 16, quint32(rsrc.size()));
    putU32(d, sections + 20, raw);
    return d + rsrc;
}

void putDirectory(QByteArray &d, qsizetype at, quint16 named, quint16 ids)
{
    putU16(d, at + 12, named);
    putU16(d, at + 14, ids);
}

void putEntry(QByteArray &d, qsizetype at, quint32 name, quint32 target)
{
    putU32(d, at, name);
    putU32(d, at + 4, target);
}

// A string block of 16 strings; string i of the block reads "<prefix><i>".
QByteArray stringBlock(const QString &prefix)
{
    QByteArray b;
    for (int i = 0; i < 16; ++i) {
        const QString s = prefix + QString::number(i);
        QByteArray one(2 + 2 * s.size(), '\0');
        putU16(one, 0, quint16(s.size()));
        for (int k = 0; k < s.size(); ++k)
            putU16(one, 2 + 2 * k, s[k].unicode());
        b += one;
    }
    return b;
}

constexpr quint32 kSub = 0x80000000u;

} // namespace

// Resource compilers write string blocks whose language directory is empty: that block is
// absent, the rest of the library is read.
TEST(PeResources, AnEmptyLanguageDirectoryIsAnAbsentBlock)
{
    QByteArray r(0x200, '\0');
    putDirectory(r, 0x00, 0, 1);
    putEntry(r, 0x10, 6, kSub | 0x18);          // strings
    putDirectory(r, 0x18, 0, 3);
    putEntry(r, 0x28, 1, kSub | 0x40);          // block 1 (ids 0-15): no language
    putEntry(r, 0x30, 2, kSub | 0x50);          // block 2 (ids 16-31)
    putEntry(r, 0x38, 3, kSub | 0x68);          // block 3 (ids 32-47): no language
    putDirectory(r, 0x40, 0, 0);
    putDirectory(r, 0x50, 0, 1);
    putEntry(r, 0x60, 0x409, 0x80);
    putDirectory(r, 0x68, 0, 0);
    const QByteArray block = stringBlock("Two ");
    putU32(r, 0x80, 0x1000 + 0x100);
    putU32(r, 0x84, quint32(block.size()));
    r.replace(0x100, block.size(), block);
    res::PeResources pe;
    QString why;
    ASSERT_TRUE(pe.Parse(peWithResources(r), &why)) << why.toStdString();
    EXPECT_EQ(pe.String(16), "Two 0");
    EXPECT_EQ(pe.String(31), "Two 15");
    EXPECT_EQ(pe.String(3), QString());
    EXPECT_EQ(pe.String(40), QString());
}

// Thousands of language directories laid over one another, each claiming 65,000 entries
// (the header of each is the entry before it). Only the first language of a block is
// used, so reading this takes time in proportion to the file, not entries x directories.
TEST(PeResources, OverlappingLanguageDirectoriesAreReadInLinearTime)
{
    const int blocks = 20000;
    const quint16 named = 65000, ids = 16;
    const quint32 dataEntry = (quint32(ids) << 16) | named; // each directory's count field
    const qsizetype typeDir = 0x18, langEntries = typeDir + 16 + 8 * blocks + 16;
    const qsizetype langCount = named + ids + blocks;
    ASSERT_LT(langEntries + 8 * langCount, qsizetype(dataEntry));
    QByteArray r(dataEntry + 0x20, '\0');
    putDirectory(r, 0x00, 0, 1);
    putEntry(r, 0x10, 6, kSub | typeDir);
    putDirectory(r, typeDir, 0, blocks);
    for (int b = 0; b < blocks; ++b) // directory b starts 16 bytes before language entry b+1
        putEntry(r, typeDir + 16 + 8 * b, quint32(b + 1), kSub | quint32(langEntries + 8 * (b + 1) - 16));
    for (qsizetype i = 0; i < langCount; ++i)
        putEntry(r, langEntries + 8 * i, 0x409, dataEntry);
    const QByteArray block = stringBlock("S");
    putU32(r, dataEntry, 0x1000 + quint32(r.size()));
    putU32(r, dataEntry + 4, quint32(block.size()));
    r += block;
    res::PeResources pe;
    QString why;
    ASSERT_TRUE(pe.Parse(peWithResources(r), &why)) << why.toStdString();
    EXPECT_EQ(pe.String(5), "S5");
    EXPECT_EQ(pe.String(16 * 4095 + 15), "S15"); // the last block a string number reaches
}

// More sections than any loader takes is not a library.
TEST(PeResources, TooManySectionsIsAnError)
{
    QByteArray d = peWithResources(QByteArray(0x40, '\0'));
    putU16(d, 0x40 + 6, 97);
    d.append(QByteArray(97 * 40, '\0'));
    res::PeResources pe;
    EXPECT_FALSE(pe.Parse(d));
}
