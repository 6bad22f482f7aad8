#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace corvanta {

// The processes that bypass the tunnel: a cgroup v2 folder of the service's
// own, `corvanta-bypass`, with one group per user in it (`bypass-<uid>`), so
// that a process is never moved into another user's group. A small cgroup
// program attached to the folder gives every socket a process in it opens
// the tunnel's firewall mark; the tunnel's routing rules send marked packets
// to the main table, and the firewall lets them pass the kill switch's
// block and its DNS rules. While no tunnel or block is up, the mark changes
// nothing: the processes behave as usual.
//
// The folder lives under the cgroup v2 hierarchy's root, wherever cgroup2 is
// mounted (/sys/fs/cgroup, or /sys/fs/cgroup/unified on a hybrid system),
// and not under the service's own group, whose processes systemd ends with
// the service. At open() a folder an earlier run left is emptied and removed
// first; close() (and the destructor) moves each process back to the group
// it came from (the root of the hierarchy where that is gone, and for what
// an earlier run left) and removes the folders.
//
// A user may have at most kMaxPerUser processes excluded at once, counted
// as the processes moved in and still alive in the group (their children
// go along without counting).
class BypassGroup {
public:
    static constexpr int kMaxPerUser = 64;
    static inline const QString kFolderName = QStringLiteral("corvanta-bypass");

    // The refusals of exclude(), as the caller gets them.
    static inline const QString kNotRunning = QStringLiteral("The process is no longer running");
    static inline const QString kOtherUser = QStringLiteral("The process belongs to another user");
    static inline const QString kCapReached = QStringLiteral("At most 64 apps may bypass the VPN at once");
    static inline const QString kNoCgroup2 = QStringLiteral("Apps cannot bypass the VPN here: this system has no cgroup v2");
    static inline const QString kNotAProcess = QStringLiteral("Not a process");

    // Whether `fd` is a process descriptor (of pidfd_open), its process
    // alive or not.
    static bool isProcessDescriptor(int fd);
    // Where cgroup2 is mounted, from /proc/self/mountinfo's text; none
    // without a cgroup2 mount.
    static std::optional<QString> cgroup2Mount(const QByteArray &mountinfo);

    // The group goes into `parent` (a folder of the cgroup v2 hierarchy);
    // empty: the hierarchy's root. Sockets get `mark`.
    BypassGroup(QString parent, int mark);
    ~BypassGroup();
    BypassGroup(const BypassGroup &) = delete;
    BypassGroup &operator=(const BypassGroup &) = delete;

    // Removes what an earlier run left, makes the folder and attaches the
    // marking program. False when processes cannot bypass the tunnel here,
    // with the reason in unavailableReason().
    bool open();
    // Moves every process out and removes the folders.
    void close();
    bool isOpen() const { return !folder_.isEmpty(); }
    QString unavailableReason() const { return unavailable_; }
    QString folder() const { return folder_; }
    int mark() const { return mark_; }

    // Moves the process `pidfd` refers to (a process descriptor of
    // pidfd_open) into the group of `uid`, whose process it must be: as
    // /proc tells, or, where /proc hides other users' processes, by being
    // `callerPid`, the asking program itself. Empty when it did; otherwise
    // one of the refusals above. The descriptor stays the caller's.
    QString exclude(int pidfd, uint uid, std::optional<uint> callerPid = std::nullopt);
    // The processes moved in for `uid` (every user's for none) that are
    // alive and still in the group: their ids and names.
    QList<std::pair<uint, QString>> processes(std::optional<uint> uid);

private:
    struct Moved {
        int pidfd = -1;
        int pid = 0;
        // The group it came from, to go back to.
        QString origin;
    };
    // The group of `uid`'s processes.
    QString groupOf(uint uid) const;
    // Forgets the processes of `uid` that ended or left the group.
    void prune(uint uid);
    // Where a process's group is in this hierarchy, from /proc/<pid>/cgroup.
    QString groupOfProcess(int pid) const;
    // Moves every process of `group` back where it came from (`moved` tells;
    // the hierarchy's root for what it does not) and removes the group;
    // false when something stayed.
    bool empty(const QString &group, const QList<Moved> &moved);

    QString parent_;
    int mark_ = 0;
    QString mount_;
    QString folder_;
    QString unavailable_;
    QHash<uint, QList<Moved>> moved_;
};

} // namespace corvanta
