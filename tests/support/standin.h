#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace corvanta::test {

// What a stand-in program prints and how it ends.
struct Answer {
    QString standardOutput;
    QString standardError;
    int exitCode = 0;
};

// Puts executable stand-ins for command-line programs (by default "cmd" and
// "powershell") in a temporary folder at the front of PATH, for as long as the
// object lives. Each stand-in records the exact argument vector of every call
// and replies with the answer set for it (empty output, exit code 0 until set).
//
//     StandIn standIn;
//     standIn.answer("powershell", {"1234 5678\n", "", 0});
//     ... run the code under test ...
//     QCOMPARE(standIn.calls("powershell").value(0), QStringList{"-Command", "..."});
//
// A call reads its answer after it has been recorded and released (see hold),
// so an answer set while a call is held applies to that call.
class StandIn {
public:
    explicit StandIn(const QStringList &programs = {QStringLiteral("cmd"), QStringLiteral("powershell")});
    ~StandIn();

    StandIn(const StandIn &) = delete;
    StandIn &operator=(const StandIn &) = delete;

    bool isValid() const;
    QString folder() const;

    // Sets the reply of every later call of `program`. With `whenArgumentsContain`
    // the reply is for the calls whose arguments, joined by blanks, contain
    // that text. Conditions are tried newest first (by when each was first
    // set), so a narrower one added later wins; the reply without a condition
    // answers the rest.
    void answer(const QString &program, const Answer &answer, const QString &whenArgumentsContain = QString());

    // Every call of `program` so far, oldest first, each as its argument vector
    // (without the program name).
    QList<QStringList> calls(const QString &program) const;
    void clearCalls(const QString &program);
    // Every call of every stand-in so far, oldest first, each as the
    // program's name followed by its arguments.
    QList<QStringList> allCalls() const;

    // While held, a call of `program` is recorded at once but does not reply
    // or end until release.
    void hold(const QString &program);
    void release(const QString &program);

    // Removes the stand-in, so that running `program` fails to start (unless
    // the machine has a real program of that name on PATH). `restore` puts it
    // back.
    void cannotStart(const QString &program);
    void restore(const QString &program);

private:
    QString path(const QString &program, const QString &suffix = QString()) const;
    void writeScript(const QString &program);

    QTemporaryDir dir_;
    QStringList programs_;
    QStringList conditions_; // "program\ncondition", index = rule number
    QByteArray oldPath_;
    bool hadPath_ = false;
};

} // namespace corvanta::test
