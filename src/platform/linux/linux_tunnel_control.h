#pragma once

#include "platform/linux/wg_interface.h"
#include "platform/process_runner.h"
#include "platform/tunnel_control.h"

#include <QCoroTask>
#include <QString>

#include <coroutine>
#include <deque>
#include <functional>
#include <memory>

namespace corvanta {

// Hands out turns strictly in the order they are asked for: each request
// awaits its turn and holds it until the Turn object is gone.
class RequestQueue : public std::enable_shared_from_this<RequestQueue> {
public:
    class Turn {
    public:
        Turn() = default;
        explicit Turn(std::weak_ptr<RequestQueue> queue) : queue_(std::move(queue)) {}
        Turn(Turn &&other) noexcept : queue_(std::exchange(other.queue_, {})) {}
        Turn &operator=(Turn &&) = delete;
        ~Turn();

    private:
        std::weak_ptr<RequestQueue> queue_;
    };

    struct Awaiter {
        std::shared_ptr<RequestQueue> queue;
        bool await_ready() noexcept;
        void await_suspend(std::coroutine_handle<> waiter);
        Turn await_resume() noexcept { return Turn(queue); }
    };

    // co_await queue->next(): resumes with the Turn once every earlier one has ended.
    Awaiter next() { return Awaiter{shared_from_this()}; }

private:
    void release();

    bool busy_ = false;
    std::deque<std::coroutine_handle<>> waiting_;
};

// The tunnel control on Linux: a WireGuard interface brought up with `ip` and
// `wg` from the configuration text (the kernel's WireGuard, or wireguard-go
// where the kernel has none), with its routes, its loop-free way to the peer
// and, where systemd-resolved runs, its DNS servers. The interface outlives
// the client; a later client picks it up at initialise.
//
// Stages: connecting at start, connected once the peer has answered with a
// handshake after the start, disconnecting and disconnected at stop. Requests
// (including those of LinuxTunnelCleanup) are carried out one after the other
// in the order they are made. Needs CAP_NET_ADMIN.
class LinuxTunnelControl : public TunnelControl {
    Q_OBJECT
public:
    explicit LinuxTunnelControl(ProcessRunner &runner, LinuxTunnelOptions options = {}, QObject *parent = nullptr);
    ~LinuxTunnelControl() override;

    QCoro::Task<> initialize(QString description, QString serviceName) override;
    QCoro::Task<> start(QString serverAddress, QString wgQuickConfig, QString providerBundleIdentifier) override;
    QCoro::Task<> stop() override;

    const LinuxTunnelOptions &options() const { return iface_->options(); }
    QString interfaceName() const { return iface_->name(); }
    QString configFilePath() const { return iface_->configFilePath(); }

    // For the clean-up, in the request order: takes down whatever of ours is
    // up, and ends a left-over wireguard-go of ours.
    QCoro::Task<ProcessResult> removeInterface();
    QCoro::Task<ProcessResult> stopDaemon();

private:
    QCoro::Task<> tearDownInTurn(bool atStop);
    void watchHandshake(qint64 since);
    QCoro::Task<> pollHandshake(quint64 generation);

    std::shared_ptr<WgInterface> iface_;
    std::shared_ptr<RequestQueue> queue_;
    // Bumped whenever watching the handshake must end.
    quint64 watchGeneration_ = 0;
    qint64 handshakeSince_ = 0;
    bool watching_ = false;
    int polls_ = 0;
};

} // namespace corvanta
