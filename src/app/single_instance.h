#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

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

Q_SIGNALS:
    // A second start asked for the window.
    void raiseRequested();

private:
    bool askPrimaryToRaise();
    void onConnection();

    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace corvanta
