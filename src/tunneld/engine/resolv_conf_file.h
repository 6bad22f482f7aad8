#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

class QFileSystemWatcher;

namespace corvanta {

// The machine's resolver file pointed at the tunnel's DNS servers, for
// machines where neither systemd-resolved nor resolvconf owns it: a static
// file, or one that NetworkManager writes itself. Its earlier text is kept in
// a private file of the runtime folder, so that the tunnel's journal can put
// it back after a crash; a program that rewrites the file while the tunnel is
// up (NetworkManager does at each lease renewal) gets its text kept as the one
// to restore, and the tunnel's servers are written over it again.
class ResolvConfFile : public QObject {
    Q_OBJECT
public:
    static inline const QString kPath = QStringLiteral("/etc/resolv.conf");
    // The first line of every file this class writes; a file without it is
    // somebody else's and is never restored over.
    static inline const QByteArray kHeader = "# Written by corvanta-tunneld while the VPN is connected.\n";

    // `path` the resolver file (links followed when it is written),
    // `savedPath` the private file for its earlier text.
    ResolvConfFile(QString path, QString savedPath, QObject *parent = nullptr);
    ~ResolvConfFile() override;

    // Whether the file is there, can be written, and serves the caller's
    // network namespace: a process in a namespace named with `ip netns`
    // shares the machine's file but not its network, and leaves it alone.
    static bool usable(const QString &path = kPath);
    // The file's text for these servers.
    static QByteArray textFor(const QList<QHostAddress> &servers);

    // Keeps the file's text, writes the servers' and watches the file until
    // restore(). Yields "" on success, otherwise why not.
    QString take(const QList<QHostAddress> &servers);
    // After a restart of the service: watches the file that take() wrote
    // earlier, without keeping its text again. False when the file is not
    // ours any more.
    bool resume();
    // Puts the kept text back, where the file is still ours. Harmless when
    // nothing was taken. Yields "" on success, otherwise why not.
    static QString restore(const QString &path, const QString &savedPath);
    QString restore();

Q_SIGNALS:
    // Another program rewrote the file and the tunnel's servers could not be
    // written over it again (a sandbox that let the service write the one
    // file sees a file replaced by renaming as read-only).
    void lost(const QString &why);

private:
    void watch();
    void changed();

    QString path_;
    QString savedPath_;
    QByteArray ours_;
    QFileSystemWatcher *watcher_ = nullptr;
};

// Writes `text` to the file at `path` (following links), readable by all:
// through a file beside it renamed over it, or, where the file is a mount
// point of its own or its folder cannot be written, in place. Yields "" on
// success, otherwise why not.
QString writeSharedFile(const QString &path, const QByteArray &text);

} // namespace corvanta
