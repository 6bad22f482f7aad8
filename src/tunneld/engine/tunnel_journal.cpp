/*
 * Keeps a small JSON file of the changes made for one tunnel interface, together with the state of
 * the firewall block, so that a later process can read back what there is to undo. Each change to
 * the record is made in memory first and then written out whole, by way of a temporary file and a
 * rename. Reading goes the other way and trusts little: kinds, addresses, ports and ids are
 * checked one by one, and what does not pass is left out or marks the record as holding something
 * unknown. Once a record has been started or changed here, memory answers for it; before that, and
 * after removal, the file does.
 */
#include "tunneld/engine/tunnel_journal.h"

#include "core/errors.h"
#include "core/log.h"
#include "tunneld/engine/tunnel_dns.h"
#include "tunneld/engine/tunnel_routing.h"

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
// These texts are the file format: with one renamed, entries already on disk would read back as
// unknown. A kind without a row here is written as "unknown".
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

// The inverse of kindName(). "unknown" has no row of its own, so an entry written under that name
// reads back as unknown too.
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

// The address when `text` is exactly its plain rendering.
std::optional<QHostAddress> plainAddressText(const QString &text) {
    QHostAddress address;
    if (!address.setAddress(text))
        return std::nullopt;
    // The text must survive the round trip: "0:0:0:0:0:0:0:1" parses, but renders as "::1" and is
    // refused, while "::1" passes.
    const auto plain = TunnelFirewall::plainAddress(address);
    if (!plain || plain->toString() != text)
        return std::nullopt;
    return plain;
}

// Whether an entry read back is one this service writes; what it names
// is undone, so nothing else may pass.
bool replayable(const JournalEntry &entry, const QString &interfaceName) {
    switch (entry.kind) {
    case JournalEntry::Kind::sysctl: {
        // The one network setting the tunnel changes, and its two values.
        static const QStringList values{QStringLiteral("0"), QStringLiteral("1")};
        // An empty restore passes because write() leaves the field out when there is no value to
        // restore; expect has no such exception.
        return entry.value == kSrcValidMark && values.contains(entry.expect) && (entry.restore.isEmpty() || values.contains(entry.restore));
    }
    case JournalEntry::Kind::resolvconf:
        return entry.value == interfaceName || entry.value == QStringLiteral("tun.") + interfaceName || entry.value == resolvconfEntry(interfaceName);
    // write() omits a zero number and read() turns a missing one into 0, so an entry without its
    // number is refused here.
    case JournalEntry::Kind::resolved:
        return entry.number > 0;
    // Unknown kinds pass as well and stay among the entries; read() has set hasUnknown for them by
    // then.
    default:
        return true;
    }
}

} // namespace

// Replaces the file as a whole: the content goes to a ".new" file beside it, which is then renamed
// over the target, so a reader finds either the old content or the new. On failure it throws,
// removes the temporary file if it had created one, and leaves the old file in place.
void writePrivateFile(const QString &path, const QByteArray &content) {
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".new";
    ::unlink(temporary.constData());
    // O_EXCL insists on a file created by this call, with mode 0600 from the start; that is why a
    // leftover ".new" is unlinked first, or the open would fail with EEXIST.
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw Error(QStringLiteral("Could not write ") + path + QStringLiteral(": ") + systemError(errno));
    qsizetype written = 0;
    while (written < content.size()) {
        // A write may take only part of the data, so each round continues after the bytes already
        // written; one interrupted by a signal is simply repeated.
        const ssize_t n = ::write(fd, content.constData() + written, size_t(content.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Saved before the cleanup, since close() and unlink() may overwrite errno.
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

// Takes over the entries and block state of `start`, which may come from an earlier journal, but
// clears both flags: the new run is incomplete until markComplete().
void TunnelJournal::begin(const Record &start) {
    record_ = start;
    record_.complete = false;
    record_.hasUnknown = false;
    active_ = true;
    write();
}

void TunnelJournal::record(const JournalEntry &entry) {
    // The entry is in memory before write() can throw, so after a failed write current() still
    // reports it though the file does not.
    record_.entries << entry;
    active_ = true;
    write();
}

void TunnelJournal::markComplete() {
    record_.complete = true;
    write();
}

QJsonObject exceptionsToJson(const FirewallExceptions &exceptions) {
    QJsonArray services;
    for (const auto &[address, port] : exceptions.services) {
        if (const auto plain = TunnelFirewall::plainAddress(address))
            services.append(QJsonObject{{QStringLiteral("address"), plain->toString()}, {QStringLiteral("port"), int(port)}});
    }
    QJsonObject object{{QStringLiteral("allowLocalNetwork"), exceptions.allowLocalNetwork}, {QStringLiteral("services"), services}};
    // User id 0 is written too, as it differs from having no user; the bypass mark below is left
    // out at 0, which already means none.
    if (exceptions.serviceUid)
        object.insert(QStringLiteral("serviceUid"), qint64(*exceptions.serviceUid));
    if (exceptions.bypassMark != 0)
        object.insert(QStringLiteral("bypassMark"), exceptions.bypassMark);
    return object;
}

// Never fails as a whole: a value that does not pass is dropped and its default stays, which
// leaves an exception out instead of adding one.
FirewallExceptions exceptionsFromJson(const QJsonObject &object) {
    FirewallExceptions exceptions;
    exceptions.allowLocalNetwork = object.value(QStringLiteral("allowLocalNetwork")).toBool();
    const QJsonArray services = object.value(QStringLiteral("services")).toArray();
    for (qsizetype i = 0; i < services.size(); ++i) {
        const QJsonObject entry = services.at(i).toObject();
        const auto address = plainAddressText(entry.value(QStringLiteral("address")).toString());
        const QJsonValue port = entry.value(QStringLiteral("port"));
        // toInt() gives 0 for a number that is not whole, so 80.5 fails the comparison; 70000
        // passes it and fails the upper limit.
        const bool portOk = port.isDouble() && port.toDouble() == double(port.toInt()) && port.toInt() > 0 && port.toInt() <= 65535;
        if (!address || !portOk) {
            log::debug(QStringLiteral("A kept exception of the block is not a service address and port; it is left out (entry %1)").arg(i + 1));
            continue;
        }
        exceptions.services << AddressPort{*address, quint16(port.toInt())};
    }
    const QJsonValue uid = object.value(QStringLiteral("serviceUid"));
    // The range is tested before the cast, because converting a double that qint64 cannot hold is
    // undefined. 1000 passes; 1000.5 and 4294967295, which as a uid_t is -1 and names no user, do
    // not.
    if (uid.isDouble() && uid.toDouble() >= 0 && uid.toDouble() < 4294967295.0 && uid.toDouble() == double(qint64(uid.toDouble())))
        exceptions.serviceUid = uint(qint64(uid.toDouble()));
    else if (!uid.isUndefined())
        log::debug(QStringLiteral("The kept user of the block's service exception is not a user id; only root keeps it"));
    const QJsonValue mark = object.value(QStringLiteral("bypassMark"));
    if (mark.isDouble() && mark.toDouble() > 0 && mark.toDouble() <= 2147483647.0 && mark.toDouble() == double(mark.toInt()))
        exceptions.bypassMark = mark.toInt();
    return exceptions;
}

// The three values go out in a single write, so the file never shows a new kill switch state
// beside an old block.
void TunnelJournal::setBlock(bool killSwitch, bool held, const std::optional<firewall::Blocked> &block) {
    record_.killSwitch = killSwitch;
    record_.held = held;
    record_.block = block;
    active_ = true;
    write();
}

bool TunnelJournal::remove() {
    // Memory is cleared even when the file cannot be deleted; current() then reads that file
    // again. A file that is already gone counts as success.
    record_ = Record{};
    active_ = false;
    return !QFile::exists(path_) || QFile::remove(path_);
}

void TunnelJournal::forget(JournalEntry::Kind kind) {
    // Drops every entry of the kind, not just the latest, and keeps the order of the rest.
    record_.entries.removeIf([kind](const JournalEntry &entry) { return entry.kind == kind; });
    active_ = true;
    write();
}

void TunnelJournal::write() const {
    QJsonArray entries;
    // Fields at their default are left out, which loses nothing: read() gets the same default for
    // a missing key.
    for (const JournalEntry &entry : record_.entries) {
        QJsonObject object{{QStringLiteral("kind"), kindName(entry.kind)}};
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
    QJsonObject root{{QStringLiteral("interface"), interface_},
                     {QStringLiteral("entries"), entries},
                     {QStringLiteral("complete"), record_.complete},
                     {QStringLiteral("killSwitch"), record_.killSwitch},
                     {QStringLiteral("held"), record_.held}};
    // The key's presence alone says that there is a block, even when its exceptions are all at
    // their defaults.
    if (record_.block)
        root.insert(QStringLiteral("blockExceptions"), exceptionsToJson(record_.block->exceptions));
    writePrivateFile(path_, QJsonDocument(root).toJson(QJsonDocument::Compact));
}

std::optional<TunnelJournal::Record> TunnelJournal::read() const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // At most 1 MiB is read. A longer file is cut off, fails to parse and gives an empty object,
    // which the interface check below then handles.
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
        if (!replayable(entry, interface_)) {
            log::debug(QStringLiteral("The tunnel's journal holds a change this service never makes; it is not undone (a %1 entry)")
                           .arg(kindName(entry.kind)));
            continue;
        }
        record.entries << entry;
    }
    // Earlier versions wrote command lines ("steps", "undo") or the block's
    // rule text ("block"): never run, but everything of ours is removed
    // instead.
    if (root.contains(QStringLiteral("steps")) || root.contains(QStringLiteral("undo")) || root.contains(QStringLiteral("block")))
        record.hasUnknown = true;
    // Must come after everything that can set hasUnknown: a journal with anything unknown in it
    // never counts as complete, whatever the file says.
    record.complete = root.value(QStringLiteral("complete")).toBool() && !record.hasUnknown;
    record.killSwitch = root.value(QStringLiteral("killSwitch")).toBool();
    record.held = root.value(QStringLiteral("held")).toBool();
    if (const QJsonValue block = root.value(QStringLiteral("blockExceptions")); block.isObject())
        record.block = firewall::Blocked{exceptionsFromJson(block.toObject())};
    return record;
}

TunnelJournal::Record TunnelJournal::current() const {
    if (active_)
        return record_;
    // No file gives an empty record, so a caller that must tell the two apart needs read() or
    // exists().
    return read().value_or(Record{});
}

} // namespace corvanta
