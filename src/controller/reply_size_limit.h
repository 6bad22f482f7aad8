#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QVariant>

namespace corvanta {

// Aborts a plain client's reply as soon as its body is known to be larger
// than `maxBytes`: by its declared length, or by what has arrived and not
// been read. The reply's own buffer holds at most the limit and a byte, so
// that the transfer waits instead of reading further ahead. Whether it
// happened is kept on the reply (exceededSizeLimit).
inline void limitReplySize(QNetworkReply *reply, qint64 maxBytes) {
    if (!reply)
        return;
    reply->setReadBufferSize(maxBytes + 1);
    const QPointer<QNetworkReply> guarded(reply);
    auto check = [guarded, maxBytes] {
        if (!guarded || guarded->property("exceededSizeLimit").toBool())
            return;
        const QVariant declared = guarded->header(QNetworkRequest::ContentLengthHeader);
        if ((declared.isValid() && declared.toLongLong() > maxBytes) || guarded->bytesAvailable() > maxBytes) {
            guarded->setProperty("exceededSizeLimit", true);
            guarded->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, check);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, check);
}

inline bool exceededSizeLimit(const QNetworkReply *reply) {
    return reply && reply->property("exceededSizeLimit").toBool();
}

} // namespace corvanta
