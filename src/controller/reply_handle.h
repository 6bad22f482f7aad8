#pragma once

#include <QNetworkReply>
#include <QPointer>

namespace corvanta {

// Owns a reply of a plain HTTP client: deletes it from the event loop once
// the request has been dealt with, unless its client took it down first.
class ReplyHandle {
public:
    explicit ReplyHandle(QNetworkReply *reply) : reply_(reply) {}
    ~ReplyHandle() {
        if (reply_)
            reply_->deleteLater();
    }
    ReplyHandle(const ReplyHandle &) = delete;
    ReplyHandle &operator=(const ReplyHandle &) = delete;

    QNetworkReply *get() const { return reply_; }
    QNetworkReply *operator->() const { return reply_; }
    explicit operator bool() const { return reply_ != nullptr; }

private:
    QPointer<QNetworkReply> reply_;
};

} // namespace corvanta
