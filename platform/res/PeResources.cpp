/*
 * Parses a PE file's headers and resource tree into a table of where each numbered resource's
 * bytes lie, then serves resources and string-table entries from a kept copy of the data. Parse
 * checks the signatures, reads the section table, maps the resource directory's address to a file
 * offset and walks three directory levels (type, number, language), recording one span per type
 * and number. Resource and String only slice m_data by those spans, so they return nothing until
 * Parse has succeeded.
 */
#include "res/PeResources.h"

#include <QList>
#include <QSet>

#include <algorithm>
#include <optional>

namespace res {

namespace {

class Reader {
public:
    explicit Reader(const QByteArray &data) : m_data(data) {}

    bool has(qint64 offset, qint64 size) const
    {
        // Written as size <= length - offset rather than offset + size <= length, so huge values
        // taken from the file cannot overflow the sum.
        return offset >= 0 && size >= 0 && offset <= m_data.size() && size <= m_data.size() - offset;
    }
    std::optional<quint16> u16(qint64 offset) const
    {
        if (!has(offset, 2))
            return std::nullopt;
        const auto *p = reinterpret_cast<const uchar *>(m_data.constData() + offset);
        return quint16(p[0] | (p[1] << 8));
    }
    std::optional<quint32> u32(qint64 offset) const
    {
        if (!has(offset, 4))
            return std::nullopt;
        const auto *p = reinterpret_cast<const uchar *>(m_data.constData() + offset);
        return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
    }
    // A length-prefixed UTF-16 string.
    std::optional<QString> name(qint64 offset) const
    {
        const auto len = u16(offset);
        // The length counts UTF-16 units, so the string needs 2 * len bytes after its prefix: a
        // prefix of 3 needs 6 more bytes.
        if (!len || !has(offset + 2, qint64(*len) * 2))
            return std::nullopt;
        QString s(*len, Qt::Uninitialized);
        for (int i = 0; i < *len; ++i)
            s[i] = QChar(*u16(offset + 2 + 2 * i));
        return s;
    }

private:
    const QByteArray &m_data;
};

struct Section {
    quint32 virtualAddress, virtualSize, rawSize, rawOffset;
};

constexpr quint32 kHighBit = 0x80000000u;
// Directories visited at most; a real language library has a few dozen.
constexpr int kMaxDirectories = 65536;
// The platform's loader takes no more sections than this; every resource lookup walks them.
constexpr int kMaxSections = 96;

} // namespace

bool PeResources::Parse(const QByteArray &data, QString *why)
{
    m_data.clear();
    m_types.clear();
    auto fail = [why](const char *reason) {
        if (why)
            *why = QString::fromLatin1(reason);
        return false;
    };
    const Reader r(data);
    // The 64-byte check covers the word read at 0x3C below, so that dereference always has a
    // value.
    if (!r.has(0, 64) || data[0] != 'M' || data[1] != 'Z')
        return fail("not a PE file (no MZ header)");
    const qint64 pe = *r.u32(0x3C);
    if (!r.has(pe, 24) || data.mid(pe, 4) != QByteArray("PE\0\0", 4))
        return fail("not a PE file (no PE signature)");
    const quint16 sectionCount = *r.u16(pe + 6);
    const quint16 optionalSize = *r.u16(pe + 20);
    const qint64 opt = pe + 24;
    if (!r.has(opt, optionalSize))
        return fail("optional header outside the file");
    const auto magic = r.u16(opt);
    if (!magic || (*magic != 0x10b && *magic != 0x20b))
        return fail("unknown optional header");
    // The two header forms accepted by the magic check keep the directory count and the
    // directories at different offsets.
    const qint64 dirCountAt = opt + (*magic == 0x10b ? 92 : 108);
    const qint64 dirsAt = opt + (*magic == 0x10b ? 96 : 112);
    if (dirCountAt + 4 > opt + optionalSize)
        return fail("optional header too short");
    const quint32 dirCount = *r.u32(dirCountAt);
    if (sectionCount > kMaxSections)
        return fail("too many sections");
    const qint64 sectionsAt = opt + optionalSize;
    if (!r.has(sectionsAt, qint64(sectionCount) * 40))
        return fail("section table outside the file");
    QList<Section> sections;
    for (int i = 0; i < sectionCount; ++i) {
        const qint64 s = sectionsAt + qint64(i) * 40;
        sections.append({*r.u32(s + 12), *r.u32(s + 8), *r.u32(s + 16), *r.u32(s + 20)});
    }
    // The file offset of size bytes at a relative virtual address, when they lie within
    // one section's data in the file.
    auto fileOffset = [&](quint32 rva, quint32 size) -> std::optional<qint64> {
        // The first section whose file data holds all size bytes wins: for a section at address
        // 0x1000 with file offset 0x400, address 0x1200 maps to 0x600 when 0x200 + size fits its
        // raw size.
        for (const Section &s : sections) {
            if (rva < s.virtualAddress)
                continue;
            const qint64 delta = qint64(rva) - s.virtualAddress;
            if (delta + qint64(size) > s.rawSize)
                continue;
            const qint64 offset = qint64(s.rawOffset) + delta;
            if (r.has(offset, size))
                return offset;
        }
        return std::nullopt;
    };

    // Kept from here on, so a file without resources parses as valid with empty tables; every
    // later failure clears it again.
    m_data = data;
    // The resource entry is the third data directory, at offset 16 with eight bytes per entry, so
    // fewer than three entries mean no resources.
    if (dirCount <= 2 || dirsAt + 3 * 8 > opt + optionalSize)
        return true; // a library without resources
    const quint32 resRva = *r.u32(dirsAt + 16);
    const quint32 resSize = *r.u32(dirsAt + 20);
    if (resRva == 0 || resSize == 0)
        return true;
    const auto root = fileOffset(resRva, 16);
    if (!root) {
        m_data.clear();
        return fail("resource section outside the file");
    }

    QSet<quint32> visited;
    struct Entry {
        bool named;
        quint32 id;      // the number, or the offset of the name
        quint32 target;  // offset of a subdirectory (high bit) or of a data entry
    };
    // Every entry read costs one unit, and a real file cannot hold more entries than it
    // has room for: directories that overlap or repeat one another stop here, so any file
    // is read in time linear in its size.
    const qint64 budget = data.size() / 8 + 64;
    // spent counts entries across every directory against budget: an 80,000-byte file may have
    // 10,064 read in all.
    qint64 spent = 0;
    bool tooLarge = false;
    // Reads at most `wanted` entries of a directory (all of them when wanted < 0).
    auto entries = [&](quint32 dirOffset, QList<Entry> &out, int wanted = -1) -> bool {
        // A directory offset already read is refused, so a tree whose entries point back up, or
        // two entries sharing one directory, fails instead of looping.
        if (visited.contains(dirOffset) || visited.size() >= kMaxDirectories)
            return false;
        visited.insert(dirOffset);
        // Directory offsets are relative to the start of the resource section, as are the name and
        // data-entry offsets below.
        const qint64 at = *root + dirOffset;
        const auto named = r.u16(at + 12);
        const auto ids = r.u16(at + 14);
        if (!named || !ids)
            return false;
        const int count = *named + *ids;
        if (!r.has(at + 16, qint64(count) * 8))
            return false;
        // Only the entries read are charged, so asking for one language of a large directory costs
        // one unit.
        const int reading = wanted < 0 ? count : std::min(count, wanted);
        spent += reading;
        if (spent > budget) {
            tooLarge = true;
            return false;
        }
        out.clear();
        for (int i = 0; i < reading; ++i) {
            const quint32 name = *r.u32(at + 16 + 8 * i);
            const quint32 target = *r.u32(at + 20 + 8 * i);
            // The first word's high bit marks a named entry and is stripped; the target keeps its
            // bit for the caller to test.
            out.append({(name & kHighBit) != 0, name & ~kHighBit, target});
        }
        return true;
    };
    auto badDirectory = [&]() {
        m_data.clear();
        m_types.clear();
        return fail(tooLarge ? "resource directory too large for the file" : "bad resource directory");
    };

    QList<Entry> types, names, languages;
    if (!entries(0, types))
        return badDirectory();
    for (const Entry &type : types) {
        QString typeKey;
        if (type.named) {
            const auto n = r.name(*root + type.id);
            if (!n) {
                m_data.clear();
                m_types.clear();
                return fail("resource type name outside the file");
            }
            typeKey = n->toUpper();
        } else {
            // A numbered type becomes "#" and its number, so type 6 is "#6", the key that
            // Resource(int) and String build.
            typeKey = u'#' + QString::number(type.id);
        }
        if (!(type.target & kHighBit) || !entries(type.target & ~kHighBit, names))
            return badDirectory();
        const QList<Entry> nameList = names;
        for (const Entry &name : nameList) {
            // Resources are looked up by number only: named ones are never read.
            if (name.named)
                continue;
            QHash<int, Span> &byId = m_types[typeKey];
            // When a number repeats under one type, the first entry read is kept.
            if (byId.contains(int(name.id)))
                continue;
            // Only the first language of a resource is used. A directory without any is
            // valid (real resource compilers write them): that resource is absent.
            if (!(name.target & kHighBit) || !entries(name.target & ~kHighBit, languages, 1))
                return badDirectory();
            if (languages.isEmpty())
                continue;
            const Entry &lang = languages.front();
            // A language entry pointing at a further directory is malformed: the tree has three
            // levels.
            if (lang.target & kHighBit)
                return badDirectory();
            const qint64 entryAt = *root + lang.target;
            const auto rva = r.u32(entryAt);
            const auto size = r.u32(entryAt + 4);
            // A zero address or size is treated as data outside the file.
            const auto offset = rva && size ? fileOffset(*rva, *size) : std::nullopt;
            if (!offset) {
                m_data.clear();
                m_types.clear();
                return fail("resource data outside the file");
            }
            byId.insert(int(name.id), Span{*offset, qsizetype(*size)});
        }
    }
    return true;
}

QByteArray PeResources::resource(const QString &typeKey, int id) const
{
    const auto type = m_types.constFind(typeKey);
    if (type == m_types.constEnd())
        return QByteArray();
    const auto span = type->constFind(id);
    if (span == type->constEnd())
        return QByteArray();
    return m_data.mid(span->offset, span->size);
}

QByteArray PeResources::Resource(const QString &typeName, int id) const
{
    return resource(typeName.toUpper(), id);
}

QByteArray PeResources::Resource(int typeId, int id) const
{
    return resource(u'#' + QString::number(typeId), id);
}

QString PeResources::String(int id) const
{
    if (id < 0 || id > 0xFFFF)
        return QString();
    // Strings are stored sixteen to a block, with block numbers starting at 1: id 35 is entry 35 &
    // 15 = 3 of block (35 >> 4) + 1 = 3.
    const QByteArray block = Resource(RT_STRING, (id >> 4) + 1);
    const Reader r(block);
    qint64 at = 0;
    // Entries lie back to back, each a length followed by that many UTF-16 units; an empty slot
    // has length 0 and takes two bytes, so the walk passes earlier entries by their lengths.
    for (int i = 0; i < 16; ++i) {
        const auto len = r.u16(at);
        if (!len || !r.has(at + 2, qint64(*len) * 2))
            return QString();
        if (i == (id & 15)) {
            QString s(*len, Qt::Uninitialized);
            for (int k = 0; k < *len; ++k)
                s[k] = QChar(*r.u16(at + 2 + 2 * k));
            return s;
        }
        at += 2 + qint64(*len) * 2;
    }
    return QString();
}

} // namespace res
