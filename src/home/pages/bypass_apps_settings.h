#pragma once

#include "home/pages/bypass_app_list.h"
#include "home/screen_context.h"
#include "platform/desktop_entries.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>

namespace corvanta {

// The Settings page's "Apps that bypass the VPN": the signed-in account's
// chosen apps (from the installed applications' desktop entries, with names
// and icons), adding and removing them, and starting one outside the tunnel.
// A start that is refused shows why in the notification bar and runs nothing.
// Each entry is a map with "id", "name" and "icon" (a theme icon's name or a
// path; empty when there is none to show); a chosen app that is no longer installed shows its id
// and cannot be started.
class BypassAppsSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList chosenApps READ chosenApps NOTIFY appsChanged)
    // The installed apps not chosen yet, by name.
    Q_PROPERTY(QVariantList availableApps READ availableApps NOTIFY appsChanged)
    Q_PROPERTY(bool full READ isFull NOTIFY appsChanged)
public:
    // QML's constructor: takes the process's screen context.
    explicit BypassAppsSettings(QObject *parent = nullptr);
    BypassAppsSettings(ScreenContext &context, QObject *parent);

    QVariantList chosenApps() const { return chosen_; }
    QVariantList availableApps() const { return available_; }
    bool isFull() const { return chosen_.size() >= BypassAppList::kMaxApps; }

    // Reads the installed applications and the account's list again.
    Q_INVOKABLE void read();
    Q_INVOKABLE void add(const QString &id);
    Q_INVOKABLE void remove(const QString &id);
    // Starts the chosen app outside the tunnel.
    Q_INVOKABLE void start(const QString &id);

    QCoro::Task<> addApp(QString id);
    QCoro::Task<> removeApp(QString id);
    QCoro::Task<> startApp(QString id);

Q_SIGNALS:
    void appsChanged();

private:
    void show();
    // Shows a change of the list, then waits until it is stored.
    QCoro::Task<> store(QCoro::Task<> storing);
    BypassAppList list() const;

    ScreenContext &context_;
    QList<DesktopApp> installed_;
    QVariantList chosen_;
    QVariantList available_;
};

} // namespace corvanta
