#pragma once

#include "controller/controller.h"
#include "platform/app_bypass.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace corvanta {

// The apps that bypass the VPN, as the panel, the tray and the command line
// share them: which of the user's processes run outside the tunnel now, and
// starting a command outside it. The list is asked of the system every few
// seconds while someone shows it, and right after a start. Notifies its
// observers when the list changed.
class BypassingApps : public Controller {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY changed)
    // The panel's line ("2 apps bypass the VPN"), empty while none runs.
    Q_PROPERTY(QString panelText READ panelText NOTIFY changed)
public:
    static constexpr std::chrono::seconds kRefreshInterval{5};

    // `makeBypass` gives the system's facility, made on first use (none: the
    // feature is not there and every start says so).
    explicit BypassingApps(std::function<std::unique_ptr<AppBypass>()> makeBypass, QObject *parent = nullptr);
    ~BypassingApps() override;

    QList<BypassingProcess> processes() const { return processes_; }
    int count() const { return int(processes_.size()); }
    QString panelText() const { return panelTextFor(count()); }
    // The panel's line for `count` processes; empty for none.
    static QString panelTextFor(int count);
    // The command line's line for one process.
    static QString statusLine(const BypassingProcess &process);

    // While watched the list is asked for every kRefreshInterval (at once
    // when the watch begins).
    void setWatched(bool watched);
    bool isWatched() const { return timer_.isActive(); }
    // Asks for the list now; a failure leaves it as it was.
    QCoro::Task<> refresh();
    // Starts `command` outside the tunnel, then asks for the list. Raises
    // Error with the reason when it did not start.
    QCoro::Task<> launch(QStringList command);

private:
    AppBypass *bypass();

    std::function<std::unique_ptr<AppBypass>()> makeBypass_;
    std::shared_ptr<AppBypass> bypass_;
    QList<BypassingProcess> processes_;
    QTimer timer_;
};

} // namespace corvanta
