#pragma once

#include <QCoroTask>
#include <QFileDevice>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <memory>
#include <optional>

namespace corvanta {

// The per-user preference store: text keys to texts or lists of texts.
//
// Every read sees the in-memory view, which a write changes at once. Writes
// are coalesced and persisted as one JSON file, written atomically (a
// temporary file renamed over the old one). A file that cannot be parsed is
// moved aside, with a log line, and the store starts empty; it is never
// overwritten. A single member of another type is dropped alone. Keys are
// arbitrary texts: they are JSON member names, so no character of a key
// changes where or how it is stored.
//
// The file holds personal data: it is readable by its owner only (0600, in a
// folder of mode 0700). A write that cannot complete (a full disk, a folder
// that cannot be written) keeps the old file as it was, logs one line naming
// the path and the reason, and raises to the writer that waits for it; the
// in-memory view keeps the new value.
class PreferenceStore : public QObject {
    Q_OBJECT
public:
    static constexpr QFileDevice::Permissions kFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    static constexpr QFileDevice::Permissions kFolderPermissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

    // Opens (reads) the store file. Never fails: a missing file is an empty
    // store, a damaged one is moved aside. Temporary files left by an
    // interrupted write are removed, and the file and its folder are made
    // private to the user.
    static std::unique_ptr<PreferenceStore> open(const QString &filePath);
    // <per-user application data folder>/preferences.json
    static QString defaultFilePath();
    // One text of a store file, read without opening the store (nothing is
    // moved, removed or made private): for a process that only looks, while
    // the client that owns the store may be writing it. Nothing when the
    // file, the member or its text is not there.
    static std::optional<QString> peekString(const QString &filePath, const QString &key);

    ~PreferenceStore() override;

    std::optional<QString> getString(const QString &key) const;
    std::optional<QStringList> getStringList(const QString &key) const;
    bool containsKey(const QString &key) const;
    QStringList keys() const;

    // Each write is visible to every read at once; the task completes when the
    // change has reached the disk (raises Error when it cannot be written).
    QCoro::Task<> setString(QString key, QString value);
    QCoro::Task<> setStringList(QString key, QStringList value);
    QCoro::Task<> remove(QString key);
    QCoro::Task<> clear();

    // Writes pending changes now (also done at exit).
    void flush();

    QString filePath() const { return filePath_; }

Q_SIGNALS:
    void flushed(quint64 generation, bool ok);

private:
    explicit PreferenceStore(QString filePath);
    QCoro::Task<> changed();
    void load();
    void makePrivate() const;
    void removeStrayTemporaryFiles() const;
    // Replaces the file by `content` or leaves it as it was; `reason` tells why not.
    bool writeFile(const QByteArray &content, QString *reason) const;

    QString filePath_;
    QHash<QString, QVariant> values_; // QString or QStringList
    QStringList order_;               // keys in insertion order, for a stable file
    quint64 generation_ = 0;          // bumped by every change
    quint64 writtenGeneration_ = 0;
    quint64 lastFlushGeneration_ = 0;
    bool lastFlushOk_ = true;
    QTimer flushTimer_;
};

} // namespace corvanta
