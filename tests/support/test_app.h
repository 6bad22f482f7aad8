#pragma once

#include "app/app.h"
#include "support/fake_tunnel_control.h"

#include <QTemporaryDir>

#include <memory>

namespace corvanta::test {

// Clean-up that ends at once with exit code 0 and records what was asked.
class RecordingCleanup : public TunnelCleanup {
public:
    QCoro::Task<ProcessResult> deleteService() override {
        calls << QStringLiteral("deleteService");
        co_return ProcessResult{};
    }
    QCoro::Task<ProcessResult> removeAdapters() override {
        calls << QStringLiteral("removeAdapters");
        co_return ProcessResult{};
    }
    QString adapterCleanupCommandText() const override { return QStringLiteral("remove adapters"); }
    QStringList calls;
};

// An App for tests: the fake tunnel control, recording clean-up, adapter
// statistics from a private folder laid out like /sys/class/net, secrets in
// memory and a preference file in a temporary folder.
class TestApp {
public:
    TestApp();
    ~TestApp();

    App &app() { return *app_; }
    FakeTunnelControl &tunnel() { return static_cast<FakeTunnelControl &>(app_->tunnel()); }
    RecordingCleanup &cleanup() { return *cleanup_; }
    QString preferenceFile() const { return dir_.filePath(QStringLiteral("preferences.json")); }
    // Makes the tunnel interface appear with these totals.
    void setInterfaceTotals(qint64 rx, qint64 tx);

    static inline const QString kInterfaceName = QStringLiteral("cvtest0");

private:
    QTemporaryDir dir_;
    RecordingCleanup *cleanup_ = nullptr;
    std::unique_ptr<App> app_;
};

} // namespace corvanta::test
