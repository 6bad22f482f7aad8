#pragma once

#include "platform/app_bypass.h"

#include <QCoreApplication>

namespace corvanta {

// Windows has no way for this client to let single apps bypass the VPN:
// every exclusion is refused with the reason, and none is ever running.
class WindowsAppBypass final : public AppBypass {
    Q_DECLARE_TR_FUNCTIONS(WindowsAppBypass)
public:
    // The reason every exclusion gets.
    static QString notAvailableMessage();

    QCoro::Task<> exclude(qint64 pid) override;
    QCoro::Task<> launch(QStringList command) override;
    QCoro::Task<QList<BypassingProcess>> excludedApps() override;
};

} // namespace corvanta
