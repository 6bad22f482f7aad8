#pragma once

#include "platform/desktop_notifications.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QObject>

#include <optional>

namespace corvanta {

// Desktop notifications through the notification server of the session bus
// (org.freedesktop.Notifications). Each message replaces the previous one:
// it carries the id the server gave that one. Messages are sent one at a
// time; one asked for while another is on its way waits, and only the
// newest waiting one is sent. Without a server (or without a session bus)
// nothing is shown and one log line says why; the next failure after a
// message that went through is logged again.
class FreedesktopNotifications : public QObject, public DesktopNotifications {
    Q_OBJECT
public:
    static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
    static inline const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
    static constexpr int kCallTimeoutMs = 10000;

    // How the client names itself to the server.
    struct Identity {
        QString appName;      // the desktop entry's name, "Corvanta VPN"
        QString appIcon;      // an icon name of the theme
        QString desktopEntry; // the desktop entry's name without ".desktop"
    };

    FreedesktopNotifications(QDBusConnection bus, Identity identity, QObject *parent = nullptr);
    ~FreedesktopNotifications() override;

    void show(const QString &summary, const QString &body) override;
    // Whether a message is on its way to the server.
    bool isSending() const { return sending_; }

private:
    struct Message {
        QString summary;
        QString body;
    };
    QCoro::Task<> sendWaiting();

    QDBusConnection bus_;
    Identity identity_;
    std::optional<Message> waiting_;
    bool sending_ = false;
    uint lastId_ = 0;
    bool failureLogged_ = false;
};

} // namespace corvanta
