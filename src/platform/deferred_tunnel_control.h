#pragma once

#include "platform/tunnel_control.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace corvanta {

// A tunnel control whose real control is made later than this object: on
// the first request, or when make() is called. Making it opens the system
// bus (a round trip to the bus), and the window's first frame does not wait
// for that. Every request waits until the control is made and then goes
// to it; the control's stages, its block and its give-ups are reported as
// this object's own, and the policy set here is handed on.
class DeferredTunnelControl : public TunnelControl {
    Q_OBJECT
public:
    using Maker = std::function<QCoro::Task<std::unique_ptr<TunnelControl>>()>;

    explicit DeferredTunnelControl(Maker make, QObject *parent = nullptr);
    ~DeferredTunnelControl() override;

    // Makes the control unless it is made already; completes once it is.
    // Raises what the maker raised (the next call tries again).
    QCoro::Task<> make();
    // The control once it is made; null before.
    TunnelControl *control() const { return control_.get(); }

    QCoro::Task<> initialize(QString description, QString serviceName) override;
    QCoro::Task<> start(QString serverAddress, QString wgQuickConfig, QString providerBundleIdentifier) override;
    QCoro::Task<> stop() override;
    QCoro::Task<> stopBeforeStart() override;
    QCoro::Task<> setBlockAtStartup(bool on) override;
    void setPolicy(TunnelPolicy policy) override;
    QCoro::Task<TunnelReport> inspect() override;
    QCoro::Task<std::optional<qint64>> latestHandshake() override;

Q_SIGNALS:
    // The control was made; emitted once, before any request reaches it.
    void made(corvanta::TunnelControl *control);
    // A making that was under way ended, made or not.
    void makingEnded();

private:
    // The control, made first when need be.
    QCoro::Task<TunnelControl *> ready();

    Maker make_;
    std::unique_ptr<TunnelControl> control_;
    bool making_ = false;
};

} // namespace corvanta
