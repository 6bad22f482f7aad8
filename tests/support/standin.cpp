/*
 * Replaces command line programs with bash scripts in a temporary folder that is put first on
 * PATH. Test and scripts talk only through files beside the scripts: the test writes replies,
 * conditions and holds, the scripts append their calls, and calls() and allCalls() decode those.
 * As the files are looked up on every call, answers can change while the code under test runs.
 * PATH belongs to the whole process, so nested objects have to be destroyed in reverse order.
 */
#include "support/standin.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace corvanta::test {
namespace {

// Inside single quotes bash treats only the quote itself specially, so it's becomes 'it'\''s'.
QString bashQuote(QString text) {
    text.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    // QSaveFile puts the finished file in place by renaming, so a script running meanwhile reads
    // the old or the new content, not half of it.
    if (!file.open(QIODevice::WriteOnly))
        qFatal("stand-in: cannot write %s", qPrintable(path));
    file.write(bytes);
    if (!file.commit())
        qFatal("stand-in: cannot write %s", qPrintable(path));
}

} // namespace

StandIn::StandIn(const QStringList &programs) : programs_(programs) {
    if (!dir_.isValid())
        qFatal("stand-in: no temporary folder");
    for (const QString &program : programs_)
        writeScript(program);
    hadPath_ = qEnvironmentVariableIsSet("PATH");
    oldPath_ = qgetenv("PATH");
    QByteArray newPath = QFile::encodeName(dir_.path());
    // No colon is added to an empty PATH, since an empty entry would mean the current folder.
    if (!oldPath_.isEmpty())
        newPath += ':' + oldPath_;
    qputenv("PATH", newPath);
}

StandIn::~StandIn() {
    // Let held calls end; they find their folder gone and exit.
    for (const QString &program : programs_)
        QFile::remove(path(program, QStringLiteral(".hold")));
    if (hadPath_)
        qputenv("PATH", oldPath_);
    else
        qunsetenv("PATH");
}

bool StandIn::isValid() const {
    return dir_.isValid();
}

QString StandIn::folder() const {
    return dir_.path();
}

QString StandIn::path(const QString &program, const QString &suffix) const {
    return dir_.filePath(program + suffix);
}

// The call is recorded before the hold is checked, so a test can see a call that is still held.
// Rules are tried from the highest number down, so the newest match wins; a condition is looked
// for in all arguments joined by blanks. The x printed after the condition keeps its trailing
// newlines, which $(...) would drop. Without reply files a call prints nothing and exits with 0.
// All three values go into one arg() call, so that a %2 within a path is not replaced again.
void StandIn::writeScript(const QString &program) {
    // Each call appends one line to <program>.calls: "c", then per argument a
    // blank and "a" + its base64 form, so that any byte survives.
    const QString script = QStringLiteral(
                               "#!/bin/bash\n"
                               "base=%1\n"
                               "line=c\n"
                               "for arg in \"$@\"; do line+=\" a$(printf '%s' \"$arg\" | base64 -w0)\"; done\n"
                               "printf '%s\\n' \"$line\" >> \"$base.calls\"\n"
                               "printf '%s %s\\n' %2 \"$line\" >> %3\n"
                               "while [ -e \"$base.hold\" ]; do sleep 0.01; done\n"
                               "reply=\"$base\"\n"
                               "rules=(\"$base\".rule.*.match)\n"
                               "for ((i = ${#rules[@]} - 1; i >= 0; i--)); do\n"
                               "  rule=${rules[i]}\n"
                               "  [ -e \"$rule\" ] || continue\n"
                               "  text=$(cat \"$rule\"; printf x); text=${text%x}\n"
                               "  if [[ \"$*\" == *\"$text\"* ]]; then reply=${rule%.match}; break; fi\n"
                               "done\n"
                               "[ -f \"$reply.stdout\" ] && cat \"$reply.stdout\"\n"
                               "[ -f \"$reply.stderr\" ] && cat \"$reply.stderr\" >&2\n"
                               "code=0\n"
                               "[ -f \"$reply.exit\" ] && code=$(cat \"$reply.exit\")\n"
                               "exit \"$code\"\n")
                               .arg(bashQuote(path(program)), bashQuote(program), bashQuote(path(QStringLiteral("all.calls"))));
    const QString scriptPath = path(program);
    writeFile(scriptPath, script.toUtf8());
    QFile::setPermissions(scriptPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
}

void StandIn::answer(const QString &program, const Answer &answer, const QString &whenArgumentsContain) {
    QString base = path(program);
    bool isNewRule = false;
    if (!whenArgumentsContain.isEmpty()) {
        // The same condition for the same program reuses its number, so only the reply is replaced
        // and its rank among the rules stays.
        const QString key = program + QLatin1Char('\n') + whenArgumentsContain;
        qsizetype index = conditions_.indexOf(key);
        isNewRule = index < 0;
        if (isNewRule) {
            conditions_ << key;
            index = conditions_.size() - 1;
        }
        // Four digits with leading zeros, as in .rule.0007, make the script's alphabetical file
        // order the numeric one.
        base = path(program, QStringLiteral(".rule.%1").arg(index, 4, 10, QLatin1Char('0')));
    }
    writeFile(base + QStringLiteral(".stdout"), answer.standardOutput.toUtf8());
    writeFile(base + QStringLiteral(".stderr"), answer.standardError.toUtf8());
    writeFile(base + QStringLiteral(".exit"), QByteArray::number(answer.exitCode));
    // The condition goes last, so that no call finds a rule without its reply.
    if (isNewRule)
        writeFile(base + QStringLiteral(".match"), whenArgumentsContain.toUtf8());
}

QList<QStringList> StandIn::allCalls() const {
    QList<QStringList> result;
    QFile file(path(QStringLiteral("all.calls")));
    if (!file.open(QIODevice::ReadOnly))
        return result;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> pieces = line.split(' ');
        QStringList call{QString::fromUtf8(pieces[0])};
        // Piece 0 is the program and piece 1 the "c"; the leading "a" is cut before decoding. The
        // line "ip c aYWRk" gives ip and add, and a lone "a" is an empty argument.
        for (qsizetype i = 2; i < pieces.size(); ++i)
            call << QString::fromUtf8(QByteArray::fromBase64(pieces[i].mid(1)));
        result << call;
    }
    return result;
}

QList<QStringList> StandIn::calls(const QString &program) const {
    QList<QStringList> result;
    QFile file(path(program, QStringLiteral(".calls")));
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> pieces = line.split(' ');
        QStringList arguments;
        // These lines carry no program name, so arguments start at piece 1. A call without
        // arguments is the line "c" and gives an empty list.
        for (qsizetype i = 1; i < pieces.size(); ++i)
            arguments << QString::fromUtf8(QByteArray::fromBase64(pieces[i].mid(1)));
        result << arguments;
    }
    return result;
}

void StandIn::clearCalls(const QString &program) {
    // The shared all.calls is left alone, so allCalls() still reports these calls.
    QFile::remove(path(program, QStringLiteral(".calls")));
}

void StandIn::hold(const QString &program) {
    writeFile(path(program, QStringLiteral(".hold")), QByteArray());
}

void StandIn::release(const QString &program) {
    // Waiting scripts look every 10 ms and then go on to their reply.
    QFile::remove(path(program, QStringLiteral(".hold")));
}

void StandIn::cannotStart(const QString &program) {
    QFile::remove(path(program));
}

void StandIn::restore(const QString &program) {
    // Replies, rules and recorded calls are separate files that cannotStart() leaves in place, so
    // they apply again.
    writeScript(program);
}

} // namespace corvanta::test
