// A login reply's body as the login reads it: whatever token it carries,
// one the client accepts can go into the Authorization header as it is.
#include "controller/json_body.h"
#include "data/dio_client.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cstdint>
#include <cstdlib>

using namespace corvanta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString body = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto decoded = decodeJsonText(body);
    if (!decoded || !decoded->isArray() || decoded->toArray().isEmpty() || !decoded->toArray().first().isObject())
        return 0;
    const QJsonValue token = decoded->toArray().first().toObject().value(QStringLiteral("token"));
    if (!token.isString())
        return 0;
    const QString text = token.toString();
    if (!DioClient::isUsableToken(text))
        return 0;
    if (!DioClient::isSafeHeaderValue(QStringLiteral("Bearer ") + text))
        std::abort(); // an accepted token would break the header
    for (QChar c : text) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            std::abort(); // anything but visible ASCII was accepted
    }
    return 0;
}
