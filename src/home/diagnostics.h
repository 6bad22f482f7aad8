#pragma once

#include "platform/tunnel_control.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace corvanta {

// "Save diagnostics…" on the Help page: one text file for support, which the
// user reads before it is saved. It holds the versions (client, service, Qt,
// kernel, WireGuard), the desktop facilities found on the buses (tray
// watcher, secret service, notification server, what manages DNS), the
// tunnel service's state with its routes, rules and firewall table in words,
// the DNS mechanism and MTU, and the log's last lines. Every secret in it is
// masked (maskSecrets) before anyone sees it.
class Diagnostics : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool gathering READ gathering NOTIFY changed)
    // Where Save writes unless the user says otherwise.
    Q_PROPERTY(QString defaultPath READ defaultPath NOTIFY changed)
    // Why the last save failed; empty after a save that worked.
    Q_PROPERTY(QString saveError READ saveError NOTIFY changed)
public:
    struct Sources {
        // The tunnel's state (the tunnel control's inspect).
        std::function<QCoro::Task<TunnelReport>()> inspect;
        // The client's log file; the one before it (".1") is read too when
        // the current one holds fewer lines than asked for.
        QString logFilePath;
        // Asks whether a bus name has an owner: on the session bus, or on
        // the system bus (`system`). None when that bus cannot be reached.
        std::function<QCoro::Task<std::optional<bool>>(QString name, bool system)> nameHasOwner;
        QString clientVersion;
        // The folder the default file goes into (Documents, or home).
        QString folder;
    };
    // The log's lines the file ends with.
    static constexpr int kLogLines = 500;

    explicit Diagnostics(Sources sources, QObject *parent = nullptr);

    QString text() const { return text_; }
    bool gathering() const { return gathering_; }
    QString defaultPath() const { return defaultPath_; }
    QString saveError() const { return saveError_; }

    // Gathers everything anew (the text is masked), and picks a fresh default path.
    Q_INVOKABLE void gather();
    QCoro::Task<> gatherNow();
    // Writes the text shown to `path` (a "~/" in front is the home folder),
    // readable by the user alone; false with saveError set when it could not.
    Q_INVOKABLE bool save(const QString &path);

    // The last `count` lines of the log file (and the one before it).
    static QStringList lastLogLines(const QString &path, int count);
    // "~/corvanta-diagnostics-20270104-072500.txt" in `folder`.
    static QString defaultFileName(const QString &folder, const QDateTime &at);

Q_SIGNALS:
    void changed();

private:
    Sources sources_;
    QString text_;
    QString defaultPath_;
    QString saveError_;
    bool gathering_ = false;
};

} // namespace corvanta
