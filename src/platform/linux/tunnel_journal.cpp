/*
 * Keeps the record of what a tunnel has put in place as one compact JSON file, rewritten whole at
 * each change. The calls that change the record alter the copy in memory first and then write all
 * of it out. Until such a call has made this object active, the current state is taken from the
 * file; after that, from memory. When a file is read back, anything not understood in it marks the
 * record as holding unknown things, and entries are then never taken as the full picture.
 */
#include "platform/linux/tunnel_journal.h"

#include "core/errors.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace corvanta {
namespace {

struct KindName {
    JournalEntry::Kind kind;
    const char *name;
};
// These names are the file's format: a name changed here turns entries already on disk into
// Kind::unknown. A kind left out of the table is written as "unknown" and comes back as
// Kind::unknown, which sets hasUnknown.
constexpr KindName kKindNames[] = {
    {JournalEntry::Kind::firewall, "firewall"}, {JournalEntry::Kind::link, "link"},         {JournalEntry::Kind::daemon, "daemon"},
    {JournalEntry::Kind::fwMark, "fwmark"},     {JournalEntry::Kind::address, "address"},   {JournalEntry::Kind::linkUp, "up"},
    {JournalEntry::Kind::route, "route"},       {JournalEntry::Kind::rule, "rule"},         {JournalEntry::Kind::sysctl, "sysctl"},
    {JournalEntry::Kind::resolved, "resolved"}, {JournalEntry::Kind::resolvconf, "resolvconf"},
    {JournalEntry::Kind::resolvFile, "resolvfile"}, {JournalEntry::Kind::unreachableRoute, "unreachable"},
};

QString kindName(JournalEntry::Kind kind) {
    for (const KindName &known : kKindNames) {
        if (known.kind == kind)
            return QString::fromLatin1(known.name);
    }
    return QStringLiteral("unknown");
}

// The reverse of kindName. A missing "kind" arrives as an empty string, matches no name and so
// counts as unknown as well.
JournalEntry::Kind kindOf(const QString &name) {
    for (const KindName &known : kKindNames) {
        if (name == QLatin1String(known.name))
            return known.kind;
    }
    return JournalEntry::Kind::unknown;
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

// Writes the content to a ".new" file in the same directory and renames it over the target, so a
// reader finds the old content or the new, not a part of it. Throws Error on failure and then
// leaves the target as it was.
void writePrivateFile(const QString &path, const QByteArray &content) {
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".new";
    ::unlink(temporary.constData());
    // O_EXCL makes sure the file is created here, with mode 0600, rather than an existing one
    // opened with whatever mode it had. That is why a leftover from an interrupted write is
    // unlinked first: it would make this open fail.
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw Error(QStringLiteral("Could not write ") + path + QStringLiteral(": ") + systemError(errno));
    qsizetype written = 0;
    while (written < content.size()) {
        // A write may take only part of the data, so each round goes on from what has been written
        // so far.
        const ssize_t n = ::write(fd, content.constData() + written, size_t(content.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Kept before close and unlink, which may overwrite errno.
            const int error = errno;
            ::close(fd);
            ::unlink(temporary.constData());
            throw Error(QStringLiteral("Could not write ") + path + QStringLiteral(": ") + systemError(error));
        }
        written += n;
    }
    ::close(fd);
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        throw Error(QStringLiteral("Could not write ") + path + QStringLiteral(": ") + systemError(error));
    }
}

TunnelJournal::TunnelJournal(QString path, QString interfaceName) : path_(std::move(path)), interface_(std::move(interfaceName)) {}

bool TunnelJournal::exists() const {
    return QFile::exists(path_);
}

// Starts from the caller's record, entries and block included, but clears complete and hasUnknown
// whatever it held.
void TunnelJournal::begin(const Record &start) {
    record_ = start;
    record_.complete = false;
    record_.hasUnknown = false;
    active_ = true;
    write();
}

// The file is not read first: what is written is the record in memory plus this entry, so begin
// has to come before it if a whole record is wanted.
void TunnelJournal::record(const JournalEntry &entry) {
    record_.entries << entry;
    active_ = true;
    write();
}

void TunnelJournal::markComplete() {
    record_.complete = true;
    write();
}

void TunnelJournal::setBlock(bool killSwitch, bool held, const QString &block) {
    record_.killSwitch = killSwitch;
    record_.held = held;
    record_.block = block;
    active_ = true;
    write();
}

// Succeeds too when there is no file. With active_ cleared, current() looks at the file again, so
// a file that could not be removed still shows there.
bool TunnelJournal::remove() {
    record_ = Record{};
    active_ = false;
    return !QFile::exists(path_) || QFile::remove(path_);
}

// Drops all entries of the kind, not just the last, and keeps the others in their order.
void TunnelJournal::forget(JournalEntry::Kind kind) {
    record_.entries.removeIf([kind](const JournalEntry &entry) { return entry.kind == kind; });
    active_ = true;
    write();
}

// Throws what writePrivateFile throws; record_ has been changed by then. hasUnknown is not stored,
// since read() works it out anew.
void TunnelJournal::write() const {
    QJsonArray entries;
    for (const JournalEntry &entry : record_.entries) {
        QJsonObject object{{QStringLiteral("kind"), kindName(entry.kind)}};
        // Fields that are empty, 0 or false are left out, and read() turns a missing one into just
        // that value. An entry with only a kind, such as linkUp, becomes {"kind":"up"}.
        if (!entry.value.isEmpty())
            object.insert(QStringLiteral("value"), entry.value);
        if (entry.number != 0)
            object.insert(QStringLiteral("number"), entry.number);
        if (entry.ipv6)
            object.insert(QStringLiteral("ipv6"), true);
        if (!entry.expect.isEmpty())
            object.insert(QStringLiteral("expect"), entry.expect);
        if (!entry.restore.isEmpty())
            object.insert(QStringLiteral("restore"), entry.restore);
        entries.append(object);
    }
    const QJsonObject root{{QStringLiteral("interface"), interface_},
                           {QStringLiteral("entries"), entries},
                           {QStringLiteral("complete"), record_.complete},
                           {QStringLiteral("killSwitch"), record_.killSwitch},
                           {QStringLiteral("held"), record_.held},
                           {QStringLiteral("block"), record_.block}};
    writePrivateFile(path_, QJsonDocument(root).toJson(QJsonDocument::Compact));
}

// No value means only that the file could not be opened. One that opens but makes no sense gives a
// record with hasUnknown set.
std::optional<TunnelJournal::Record> TunnelJournal::read() const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // At most 1 MiB is read. A longer file is cut off, no longer parses and yields an empty
    // object, which has no interface name.
    const QJsonObject root = QJsonDocument::fromJson(file.read(1 << 20)).object();
    Record record;
    if (root.value(QStringLiteral("interface")).toString() != interface_) {
        // Unreadable, or not ours: all of ours goes.
        record.hasUnknown = true;
        return record;
    }
    for (const QJsonValue &value : root.value(QStringLiteral("entries")).toArray()) {
        const QJsonObject object = value.toObject();
        JournalEntry entry;
        entry.kind = kindOf(object.value(QStringLiteral("kind")).toString());
        entry.value = object.value(QStringLiteral("value")).toString();
        entry.number = object.value(QStringLiteral("number")).toInt();
        entry.ipv6 = object.value(QStringLiteral("ipv6")).toBool();
        entry.expect = object.value(QStringLiteral("expect")).toString();
        entry.restore = object.value(QStringLiteral("restore")).toString();
        record.hasUnknown = record.hasUnknown || entry.kind == JournalEntry::Kind::unknown;
        record.entries << entry;
    }
    // Earlier versions wrote command lines ("steps", "undo"): not run, but
    // everything of ours is removed instead.
    if (root.contains(QStringLiteral("steps")) || root.contains(QStringLiteral("undo")))
        record.hasUnknown = true;
    // A record with anything unknown in it does not count as complete, even if the file says so.
    record.complete = root.value(QStringLiteral("complete")).toBool() && !record.hasUnknown;
    record.killSwitch = root.value(QStringLiteral("killSwitch")).toBool();
    record.held = root.value(QStringLiteral("held")).toBool();
    record.block = root.value(QStringLiteral("block")).toString();
    return record;
}

TunnelJournal::Record TunnelJournal::current() const {
    if (active_)
        return record_;
    return read().value_or(Record{});
}

} // namespace corvanta
