#pragma once

#include "core/errors.h"
#include "platform/tunnel_control.h"

#include <QStringList>

#include <functional>

namespace corvanta::test {

// Stands in for the Windows tunnel service, which cannot run here. Records
// every request in order; a test decides what each one answers and which
// stages are reported.
class FakeTunnelControl : public TunnelControl {
    Q_OBJECT
public:
    struct Start {
        QString serverAddress;
        QString configuration;
        QString bundleIdentifier;
    };

    QCoro::Task<> initialize(QString description, QString serviceName) override {
        calls << QStringLiteral("initialize");
        initializeArguments = {description, serviceName};
        if (onCall)
            onCall(QStringLiteral("initialize"));
        if (!initializeError.isEmpty())
            throw Error(initializeError);
        co_return;
    }
    QCoro::Task<> start(QString serverAddress, QString configuration, QString bundleIdentifier) override {
        calls << QStringLiteral("start");
        starts.append({serverAddress, configuration, bundleIdentifier});
        if (onCall)
            onCall(QStringLiteral("start"));
        if (!startError.isEmpty())
            throw Error(startError);
        co_return;
    }
    QCoro::Task<> stop() override {
        calls << QStringLiteral("stop");
        if (onCall)
            onCall(QStringLiteral("stop"));
        if (!stopError.isEmpty())
            throw Error(stopError);
        co_return;
    }

    void report(TunnelStage stage) { reportStage(stage); }
    void reportBlock(bool blocked) { reportBlocked(blocked); }

    QStringList calls;
    QStringList initializeArguments;
    QList<Start> starts;
    QString initializeError;
    QString startError;
    QString stopError;
    // Called at each request, before it answers.
    std::function<void(const QString &)> onCall;
};

} // namespace corvanta::test
