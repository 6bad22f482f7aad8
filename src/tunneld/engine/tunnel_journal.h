#pragma once

#include "tunneld/engine/tunnel_firewall.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace corvanta {

// One change that bringing the tunnel up made, written down before it is
// made. What it names is enough to see whether the change is still in place
// and to undo it, without a command line.
struct JournalEntry {
    enum class Kind {
        firewall,   // the firewall table `value` ("inet corvanta")
        link,       // the interface itself
        daemon,     // wireguard-go serving the interface (no undo of its own)
        fwMark,     // the device's firewall mark `number`
        address,    // the address `value` on the interface
        linkUp,     // the interface up, MTU `number`
        route,      // the route `value` into table `number`
        unreachableRoute, // the unreachable route `value` in table `number`
        rule,       // the policy rule of `ipv6`'s family: `value` "notFwmark" or "suppressMain", table `number`
        sysctl,     // the setting `value` (a path below /proc/sys) set to `expect`, earlier `restore`
        resolved,   // DNS servers given to systemd-resolved for link index `number`
        resolvconf, // DNS servers given to resolvconf under the name `value`
        resolvFile, // the resolver file `value` written with the servers `expect`, its earlier text kept in the file `restore`
        unknown,    // what an older or a newer version wrote
    };
    JournalEntry() = default;
    JournalEntry(Kind kind, QString value, int number = 0) : kind(kind), value(std::move(value)), number(number) {}

    Kind kind = Kind::unknown;
    QString value;
    int number = 0;
    bool ipv6 = false;
    QString expect;
    QString restore;
};

// The record of a tunnel's changes, kept in a private file of the runtime
// folder, so that a later process can undo them whenever this one is killed
// half-way; undoing a change that never happened is harmless. Marked complete
// once the last change is in place. Each write replaces the file whole.
class TunnelJournal {
public:
    TunnelJournal(QString path, QString interfaceName);

    const QString &path() const { return path_; }
    bool exists() const;

    struct Record;
    // Starts a new record (and writes it): nothing changed yet but what
    // `start` carries over (a block held until now).
    void begin(const Record &start);
    // Writes the entry down before its change is made.
    void record(const JournalEntry &entry);
    void markComplete();
    // Whether the kill switch blocks traffic outside the tunnel, `block` the
    // block alone, `held` when nothing else of the tunnel is left.
    void setBlock(bool killSwitch, bool held, const std::optional<firewall::Blocked> &block);
    // Forgets the entries of one kind, once their change is undone.
    void forget(JournalEntry::Kind kind);
    // Forgets the record and removes its file; false when it stays.
    bool remove();

    struct Record {
        QList<JournalEntry> entries;
        bool complete = false;
        bool killSwitch = false;
        // Only the block is left, without a tunnel.
        bool held = false;
        // The block alone (its exceptions: the rules are built again from
        // them), to put in place when the tunnel goes and whenever the held
        // block went missing.
        std::optional<firewall::Blocked> block;
        // Entries that this version cannot read: whoever undoes the record
        // removes everything of ours instead.
        bool hasUnknown = false;
    };
    // What the file holds (for another interface's file: nothing); no value
    // without a file. The entries this process recorded since begin() are
    // the same as the file's. What is read is checked as hostile: a network
    // setting outside the few the tunnel changes, or a resolvconf entry of
    // another name, is logged and left out; a block kept as rule text (as
    // earlier versions wrote it) makes the record unknown.
    std::optional<Record> read() const;
    // What this process recorded, or else what the file holds.
    Record current() const;

private:
    void write() const;

    QString path_;
    QString interface_;
    Record record_;
    bool active_ = false;
};

// The exceptions of a block as the journal and the start-up block's file keep
// them: typed fields, never rule text.
QJsonObject exceptionsToJson(const FirewallExceptions &exceptions);
// The same read back; an entry that is not exactly what exceptionsToJson
// writes (an address not in its plain form, a port out of range) is logged
// and left out.
FirewallExceptions exceptionsFromJson(const QJsonObject &object);

// Writes `content` to `path` with owner rights only, through a file beside it
// renamed over it: the file is never seen half written. Raises Error.
void writePrivateFile(const QString &path, const QByteArray &content);

} // namespace corvanta
