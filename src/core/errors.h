#pragma once

#include <QString>

#include <stdexcept>

namespace corvanta {

// Base of the errors our own code raises inside coroutines. `message()` is the
// error's text as it goes into log lines.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

// The text form of any caught exception, for log lines.
inline QString errorText(const std::exception &e) {
    if (auto *own = dynamic_cast<const Error *>(&e))
        return own->message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace corvanta
