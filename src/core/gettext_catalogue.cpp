/*
 * Turns a gettext catalogue held in memory into a hash of texts. The magic number settles the byte
 * order first, because every later number is read through the same Reader. The header then gives
 * the entry count and the two table offsets, and one index walks both tables in step. A read
 * outside the data yields nullopt, and one such read discards the whole result.
 */
#include "core/gettext_catalogue.h"

#include <QtEndian>

namespace corvanta {
namespace {

constexpr quint32 kMagic = 0x950412de;
// Magic, revision, count, originals' table, translations' table.
constexpr qsizetype kHeaderSize = 20;
constexpr qsizetype kDescriptorSize = 8; // length, offset

struct Reader {
    const QByteArray &data;
    bool bigEndian = false;

    std::optional<quint32> word(qsizetype at) const {
        // The size is signed, so with fewer than four bytes the limit is negative and even offset
        // 0 is refused.
        if (at < 0 || at > data.size() - 4)
            return std::nullopt;
        const uchar *bytes = reinterpret_cast<const uchar *>(data.constData()) + at;
        return bigEndian ? qFromBigEndian<quint32>(bytes) : qFromLittleEndian<quint32>(bytes);
    }
    // The string that descriptor `index` of the table at `table` names.
    std::optional<QByteArray> string(quint32 table, quint32 index) const {
        // Worked out in 64 bits, since a 32-bit sum could wrap round to a valid-looking offset.
        const qint64 at = qint64(table) + qint64(index) * kDescriptorSize;
        if (at > data.size())
            return std::nullopt;
        const std::optional<quint32> length = word(qsizetype(at));
        const std::optional<quint32> offset = word(qsizetype(at + 4));
        if (!length || !offset || qint64(*offset) + qint64(*length) > data.size())
            return std::nullopt;
        return data.mid(qsizetype(*offset), qsizetype(*length));
    }
};

} // namespace

std::optional<QHash<QString, QString>> readGettextCatalogue(const QByteArray &data) {
    Reader reader{data};
    const std::optional<quint32> magic = reader.word(0);
    if (!magic)
        return std::nullopt;
    // A file of the other byte order shows its magic number reversed, so it is read once more
    // before being refused.
    if (*magic != kMagic) {
        reader.bigEndian = true;
        if (reader.word(0) != kMagic)
            return std::nullopt;
    }
    const std::optional<quint32> count = reader.word(8);
    const std::optional<quint32> originals = reader.word(12);
    const std::optional<quint32> translations = reader.word(16);
    // Bounds the count before it sizes the hash: 100 bytes allow 12 entries (96), not 13 (104).
    if (!count || !originals || !translations || data.size() < kHeaderSize
        || qint64(*count) * kDescriptorSize > data.size())
        return std::nullopt;
    QHash<QString, QString> messages;
    messages.reserve(qsizetype(*count));
    for (quint32 i = 0; i < *count; ++i) {
        const std::optional<QByteArray> original = reader.string(*originals, i);
        const std::optional<QByteArray> translation = reader.string(*translations, i);
        if (!original || !translation)
            return std::nullopt;
        // The header, plural forms (NUL-separated) and texts with a context (EOT).
        if (original->isEmpty() || original->contains('\0') || original->contains('\x04'))
            continue;
        messages.insert(QString::fromUtf8(*original), QString::fromUtf8(*translation));
    }
    return messages;
}

} // namespace corvanta
