#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace corvanta {

// Keeps the client to one running instance per user. The first start holds a
// lock file in the user's runtime folder and listens on a local socket beside
// it; a later start finds the lock taken, asks the first one through the
// socket to bring its window to the front, and ends. A lock left by a client
// that crashed or was killed is taken over.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role { primary, secondary, failed };

    // `folder` is where the lock and the socket live: the user's runtime
    // folder ($XDG_RUNTIME_DIR) unless a test says otherwise.
    explicit SingleInstance(QString folder = defaultFolder(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock and starts listening (primary), or asks the instance
    // that holds it to raise its window (secondary). `failed` when neither
    // works: the folder cannot be written, or the holder does not answer.
    Role claim();

    QString lockPath() const;
    QString socketPath() const;
    static QString defaultFolder();

    // The words a second start sends.
    static inline const QByteArray kRaiseRequest = QByteArrayLiteral("raise\n");
    // Accepted besides it; any other line ends the connection.
    void setAcceptedRequests(std::function<bool(const QByteArray &)> accepted) { accepted_ = std::move(accepted); }

Q_SIGNALS:
    // A second start asked for the window.
    void raiseRequested();
    // Another request (without its line feed), for whoever answers it on
    // `socket`; the socket is closed when nobody does.
    void requestReceived(const QByteArray &request, QLocalSocket *socket);

private:
    bool askPrimaryToRaise();
    void onConnection();

    QString folder_;
    std::function<bool(const QByteArray &)> accepted_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace corvanta
