/*
 * Builds an App on a Platform with a fake tunnel, a recording clean-up and adapter statistics read
 * from a temporary folder. The constructor waits until init has ended, so a test gets an
 * initialised App.
 */
#include "support/test_app.h"

#include "platform/linux/linux_adapter_stats.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>

namespace corvanta::test {

TestApp::TestApp() {
    Platform platform;
    platform.processRunner = std::make_shared<QtProcessRunner>();
    platform.makeTunnelControl = [] { return std::make_unique<FakeTunnelControl>(); };
    // The caller of this factory owns the clean-up; cleanup_ only borrows it and stays null until
    // the factory has run.
    platform.makeTunnelCleanup = [this](TunnelControl &) {
        auto cleanup = std::make_unique<RecordingCleanup>();
        cleanup_ = cleanup.get();
        return cleanup;
    };
    const QString sysfs = dir_.filePath(QStringLiteral("net"));
    QDir().mkpath(sysfs);
    platform.makeAdapterStats = [sysfs] { return std::make_unique<LinuxAdapterStats>(kInterfaceName, sysfs); };
    app_ = std::make_unique<App>(std::move(platform));
    QCoro::waitFor(app_->init(preferenceFile()));
    app_->tunnelDriver();
}

TestApp::~TestApp() = default;

// The interface's folder does not exist before the first call. Each call overwrites both counters,
// for example 1500 as "1500" and a line break.
void TestApp::setInterfaceTotals(qint64 rx, qint64 tx) {
    const QString statistics = dir_.filePath(QStringLiteral("net/") + kInterfaceName + QStringLiteral("/statistics"));
    QDir().mkpath(statistics);
    const auto write = [&](const QString &name, qint64 value) {
        QFile file(statistics + QLatin1Char('/') + name);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(QByteArray::number(value) + '\n');
    };
    write(QStringLiteral("rx_bytes"), rx);
    write(QStringLiteral("tx_bytes"), tx);
}

} // namespace corvanta::test
