#pragma once

#include "controller/tunnel/connect_sequence.h"
#include "core/registry.h"
#include "core/screen_transition.h"
#include "core/stores.h"
#include "platform/connectivity.h"
#include "platform/url_opener.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace corvanta {

class ConnectionController;
class LatencyMeter;

// What a main screen needs of the process it runs in: the stores, the
// controllers, the one connection, the backend operations, and the requests
// that reach beyond one screen (replace every screen, the notification bar).
// The process's start-up provides it; tests provide their own.
class ScreenContext {
public:
    virtual ~ScreenContext() = default;

    // The context that screens made by QML use; set by start-up.
    static ScreenContext *current();
    static void setCurrent(ScreenContext *context);

    virtual Stores stores() const = 0;
    virtual ControllerRegistry &controllers() = 0;
    virtual ConnectionController &connection() = 0;
    // The locations' latencies; none where nothing measures them.
    virtual LatencyMeter *latencyMeter() { return nullptr; }
    // The backend operations behind the connect sequence and the location choice.
    virtual ConnectSequence::Backend backend() = 0;
    // The stored session token, "" when signed out.
    virtual QString authToken() = 0;

    // Replaces every screen by a fresh main screen. The fresh screen is built
    // while the request is being delivered, so a screen tells whether it was
    // replaced by comparing the count it started with.
    virtual void replaceScreen(ScreenTransition transition) = 0;
    virtual quint64 screenReplacements() const = 0;
    // The floating notification bar above the screens.
    virtual void showNotification(const QString &title, const QString &message) = 0;

    // A fresh connectivity monitor for a screen's connectivity controller (may be null).
    virtual std::unique_ptr<ConnectivityMonitor> makeConnectivityMonitor() = 0;
    virtual QString geoIpServiceAddress() const = 0;
    virtual QString websiteBaseAddress() const = 0;
    virtual std::shared_ptr<UrlOpener> urlOpener() const = 0;
    // Completes once the window's first frame is out; work the first frame
    // does not need waits for it.
    virtual QCoro::Task<> afterFirstFrame() = 0;
};

} // namespace corvanta
