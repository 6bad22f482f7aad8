// The command line that /bin/sh -c receives: read back by the shell's own
// word rules, it gives exactly the program and its arguments, so no
// argument can add a command, a redirection or an expansion.
#include "platform/process_runner.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <optional>

using corvanta::QtProcessRunner;

namespace {

// Words of a POSIX shell line made only of quoted pieces: '...' keeps
// everything, a backslash outside quotes keeps the next character, a blank
// separates words. Any other special character outside quotes is refused.
std::optional<QStringList> shellWords(const QString &line) {
    QStringList words;
    QString word;
    bool inWord = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('\'')) {
            const qsizetype close = line.indexOf(QLatin1Char('\''), i + 1);
            if (close < 0)
                return std::nullopt;
            word += line.mid(i + 1, close - i - 1);
            inWord = true;
            i = close;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 >= line.size())
                return std::nullopt;
            word += line[++i];
            inWord = true;
        } else if (c == QLatin1Char(' ')) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            return std::nullopt; // unquoted: the shell could read it as syntax
        }
    }
    if (inWord)
        words << word;
    return words;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Arguments are separated by NUL bytes in the input; the first is the program.
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList arguments = input.split(QChar(0));
    for (const QString &argument : arguments) {
        if (argument.contains(QChar(0)))
            return 0;
    }
    const QString program = arguments.takeFirst();
    const auto words = shellWords(QtProcessRunner::shellCommandLine(program, arguments));
    if (!words || *words != QStringList{program} + arguments)
        std::abort(); // the shell would not see exactly these words
    return 0;
}
