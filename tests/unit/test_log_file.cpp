// The log file: every debug line also lands in it, for the user alone, and
// it never grows past two files of the limit. Categories turn lines off.
#include "core/log.h"
#include "support/log_capture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvanta;

// The open log file and the category rules belong to the whole process, so without cleanup() what
// one test sets would reach the next.
class TestLogFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void linesGoToTheFileReadableByTheOwnerOnly();
    void rotatesIntoOneOlderFile();
    void categoryRulesTurnLinesOff();
    void unwritableFolderKeepsStandardOutput();
    void defaultPath_data();
    void defaultPath();
};

namespace {
// A file that cannot be opened gives an empty list, just as an empty file does. Log lines end in a
// newline, so splitting leaves an empty piece after the last one; it is dropped to keep the line
// count right.
QStringList fileLines(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}
} // namespace

// Qt Test runs this slot after each test and each data row, even a failed one. The empty rule
// string drops the rules the test set.
void TestLogFile::cleanup() {
    log::closeFile();
    QLoggingCategory::setFilterRules(QString());
}

void TestLogFile::linesGoToTheFileReadableByTheOwnerOnly() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("state/corvanta/client.log"));
    // Neither state nor state/corvanta exists yet, so openFile has to create both.
    QVERIFY(log::openFile(path));
    test::LogCapture capture;
    log::debug(QStringLiteral("Status: TunnelStage.connected"));
    log::debug(QStringLiteral("Authorization: ********"));
    // Standard output (here: the capture) still gets every line.
    QCOMPARE(capture.lines(), QStringList({QStringLiteral("Status: TunnelStage.connected"), QStringLiteral("Authorization: ********")}));
    QCOMPARE(fileLines(path), capture.lines());
    // On Unix, Qt reports the owner's rights and, as the User flags, those of the current user, so
    // mode 0600 shows up as all four flags.
    QCOMPARE(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    QCOMPARE(QFile::permissions(QFileInfo(path).absolutePath()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());

    // A later start appends.
    log::closeFile();
    QVERIFY(log::openFile(path));
    log::debug(QStringLiteral("third"));
    QCOMPARE(fileLines(path).size(), 3);
}

void TestLogFile::rotatesIntoOneOlderFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("client.log"));
    constexpr qint64 limit = 100;
    QVERIFY(log::openFile(path, limit));
    test::LogCapture capture;
    // 30 lines of 10 bytes: three files' worth.
    for (int i = 0; i < 30; ++i)
        log::debug(QStringLiteral("line %1..").arg(i, 2, 10, QLatin1Char('0')));
    QVERIFY(QFileInfo(path).size() <= limit);
    QVERIFY(QFileInfo(path + QStringLiteral(".1")).size() <= limit);
    QVERIFY(!QFile::exists(path + QStringLiteral(".2")));
    const QStringList older = fileLines(path + QStringLiteral(".1"));
    const QStringList newer = fileLines(path);
    // The newest lines, in order, without gaps.
    QCOMPARE(newer.constLast(), QStringLiteral("line 29.."));
    // With 10 lines in each file this compares against mid(10), the last 20 captured lines.
    // Putting older before newer checks the order across the rotation too.
    QCOMPARE(older + newer, capture.lines().mid(30 - older.size() - newer.size()));
    QCOMPARE(older.size() + newer.size(), 20);
    QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
}

void TestLogFile::categoryRulesTurnLinesOff() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("client.log"));
    QVERIFY(log::openFile(path));
    test::LogCapture capture;
    QLoggingCategory::setFilterRules(QStringLiteral("corvanta.log.debug=false"));
    log::debug(QStringLiteral("not written"));
    log::debug(lcApp(), QStringLiteral("start-up line"));
    // These rules replace the earlier ones. In Qt the last matching rule wins, so corvanta.log is
    // on again while the other corvanta categories are off.
    QLoggingCategory::setFilterRules(QStringLiteral("corvanta.*=false\ncorvanta.log=true"));
    log::debug(QStringLiteral("written"));
    QCOMPARE(capture.lines(), QStringList({QStringLiteral("start-up line"), QStringLiteral("written")}));
    QCOMPARE(fileLines(path), capture.lines());
}

void TestLogFile::unwritableFolderKeepsStandardOutput() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A plain file where the folder should be.
    QFile blocker(dir.filePath(QStringLiteral("corvanta")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!log::openFile(dir.filePath(QStringLiteral("corvanta/client.log"))));
    test::LogCapture capture;
    log::debug(QStringLiteral("still printed"));
    QCOMPARE(capture.lines(), QStringList{QStringLiteral("still printed")});
}

void TestLogFile::defaultPath_data() {
    QTest::addColumn<QString>("stateHome");
    QTest::addColumn<QString>("expected");
    const QString home = QDir::homePath();
    QTest::newRow("set") << QStringLiteral("/var/tmp/state") << QStringLiteral("/var/tmp/state/corvanta/client.log");
    QTest::newRow("unset") << QString() << home + QStringLiteral("/.local/state/corvanta/client.log");
    // A relative value is invalid and ignored.
    QTest::newRow("relative") << QStringLiteral("state") << home + QStringLiteral("/.local/state/corvanta/client.log");
}

void TestLogFile::defaultPath() {
    QFETCH(QString, stateHome);
    QFETCH(QString, expected);
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing. The isNull check below tells them apart, so the environment is put back as it was.
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    if (stateHome.isEmpty())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", stateHome.toUtf8());
    const QString path = log::defaultFilePath();
    if (saved.isNull())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", saved);
    // Compared only after the restore, because a failing QCOMPARE returns at once and would leave
    // the changed variable to later tests.
    QCOMPARE(path, expected);
}

QTEST_GUILESS_MAIN(TestLogFile)
#include "test_log_file.moc"
