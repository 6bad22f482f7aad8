#include "tunneld/engine/resolv_conf_file.h"

#include "core/errors.h"
#include "core/log.h"
#include "tunneld/engine/tunnel_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvanta {
namespace {

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The file a path names once links are followed; the path itself where
// nothing is there yet.
QString target(const QString &path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

std::optional<QByteArray> readText(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A resolver file is a few lines; anything beyond 64 KiB is not kept.
    return file.read(1 << 16);
}

bool writeAll(int fd, const QByteArray &text) {
    qsizetype written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.constData() + written, size_t(text.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

// Whether the calling thread's network namespace is one that `ip netns`
// named: such a namespace has no resolver file of the machine's.
bool inNamedNamespace() {
    struct stat ours {};
    if (::stat("/proc/thread-self/ns/net", &ours) != 0)
        return false;
    const QDir named(QStringLiteral("/run/netns"));
    for (const QString &name : named.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        struct stat other {};
        if (::stat(QFile::encodeName(named.filePath(name)).constData(), &other) == 0 && other.st_dev == ours.st_dev
            && other.st_ino == ours.st_ino)
            return true;
    }
    return false;
}

} // namespace

QString writeSharedFile(const QString &path, const QByteArray &text) {
    const QByteArray file = QFile::encodeName(target(path));
    const QByteArray temporary = file + ".corvanta-new";
    ::unlink(temporary.constData());
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
        const bool written = ::fchmod(fd, 0644) == 0 && writeAll(fd, text);
        ::close(fd);
        if (written && ::rename(temporary.constData(), file.constData()) == 0)
            return QString();
        ::unlink(temporary.constData());
    }
    // A file mounted over its own path (as a sandbox makes the one file
    // writable) cannot be replaced, only rewritten.
    const int direct = ::open(file.constData(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (direct < 0)
        return QStringLiteral("Could not write ") + path + QStringLiteral(": ") + systemError(errno);
    const bool written = writeAll(direct, text);
    const int error = errno;
    ::close(direct);
    return written ? QString() : QStringLiteral("Could not write ") + path + QStringLiteral(": ") + systemError(error);
}

ResolvConfFile::ResolvConfFile(QString path, QString savedPath, QObject *parent)
    : QObject(parent), path_(std::move(path)), savedPath_(std::move(savedPath)) {}

ResolvConfFile::~ResolvConfFile() = default;

bool ResolvConfFile::usable(const QString &path) {
    const QString file = QFileInfo(path).canonicalFilePath();
    return !file.isEmpty() && ::access(QFile::encodeName(file).constData(), W_OK) == 0 && !inNamedNamespace();
}

QByteArray ResolvConfFile::textFor(const QList<QHostAddress> &servers) {
    QByteArray text = kHeader;
    text += "# The machine's own settings come back when it disconnects.\n";
    for (const QHostAddress &server : servers) {
        // Rendered from the parsed address: nothing else reaches the file.
        QHostAddress plain = server;
        plain.setScopeId(QString());
        text += "nameserver " + plain.toString().toLatin1() + '\n';
    }
    return text;
}

QString ResolvConfFile::take(const QList<QHostAddress> &servers) {
    ours_ = textFor(servers);
    const auto current = readText(path_);
    if (!current)
        return QStringLiteral("Could not read ") + path_;
    // A file of ours already (a tunnel that was not taken down) keeps the
    // text saved back then.
    if (!current->startsWith(kHeader) || !QFile::exists(savedPath_)) {
        try {
            writePrivateFile(savedPath_, current->startsWith(kHeader) ? QByteArray() : *current);
        } catch (const Error &error) {
            return error.message();
        }
    }
    if (const QString error = writeSharedFile(path_, ours_); !error.isEmpty())
        return error;
    watch();
    return QString();
}

bool ResolvConfFile::resume() {
    const auto current = readText(path_);
    if (!current || !current->startsWith(kHeader))
        return false;
    ours_ = *current;
    watch();
    return true;
}

void ResolvConfFile::watch() {
    if (!watcher_) {
        watcher_ = new QFileSystemWatcher(this);
        connect(watcher_, &QFileSystemWatcher::fileChanged, this, &ResolvConfFile::changed);
        connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &ResolvConfFile::changed);
    }
    // A file replaced by renaming is watched no more: its folder tells.
    const QString file = target(path_);
    QStringList paths{file, QFileInfo(file).absolutePath()};
    if (file != path_)
        paths << QFileInfo(path_).absolutePath();
    for (const QString &path : std::as_const(paths)) {
        if (!watcher_->files().contains(path) && !watcher_->directories().contains(path))
            watcher_->addPath(path);
    }
}

void ResolvConfFile::changed() {
    if (!watcher_)
        return;
    watch();
    const auto current = readText(path_);
    if (current && *current == ours_)
        return;
    // Another program wrote its own settings: those are the machine's now,
    // to be restored at the end; the tunnel's servers go back in.
    if (current && !current->startsWith(kHeader)) {
        try {
            writePrivateFile(savedPath_, *current);
        } catch (const Error &error) {
            log::debug(error.message());
        }
    }
    const QString error = writeSharedFile(path_, ours_);
    if (!error.isEmpty()) {
        // Called from the watcher's own signal: it goes once that is done.
        watcher_->deleteLater();
        watcher_ = nullptr;
        Q_EMIT lost(error);
        return;
    }
    log::debug(QStringLiteral("Another program rewrote ") + path_ + QStringLiteral(": the tunnel's DNS servers are written again"));
}

QString ResolvConfFile::restore() {
    delete watcher_;
    watcher_ = nullptr;
    return restore(path_, savedPath_);
}

QString ResolvConfFile::restore(const QString &path, const QString &savedPath) {
    const auto saved = readText(savedPath);
    if (!saved)
        return QString();
    QString error;
    // A file that another program wrote since is left as it is.
    const auto current = readText(path);
    if (current && current->startsWith(kHeader) && !saved->isEmpty())
        error = writeSharedFile(path, *saved);
    if (error.isEmpty() && !QFile::remove(savedPath))
        error = QStringLiteral("Could not remove ") + savedPath;
    return error;
}

} // namespace corvanta
