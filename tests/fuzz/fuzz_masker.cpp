// The log masker on any text: a secret member written after the text is
// always masked, whatever the text is, and text that names no secret member
// comes back unchanged.
#include "data/logging_interceptor.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using corvanta::LoggingInterceptor;

namespace {
const QString kSecret = QStringLiteral("S3cr3tValue-9");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString masked = LoggingInterceptor::maskJsonText(text);
    const bool namesNone = !text.contains(QLatin1Char('\\')) && !text.contains(QStringLiteral("token"))
                           && !text.contains(QStringLiteral("password")) && !text.contains(QStringLiteral("PrivateKey"));
    if (namesNone && masked != text)
        std::abort(); // text without a secret member was changed

    // A login reply fragment after arbitrary text: its token never survives.
    if (!text.contains(kSecret)) {
        for (const char *name : {"token", "password", "PrivateKey"}) {
            const QString withPair = text + QStringLiteral("{\"") + QLatin1String(name) + QStringLiteral("\":\"") + kSecret +
                                     QStringLiteral("\"}");
            if (LoggingInterceptor::maskJsonText(withPair).contains(kSecret))
                std::abort(); // a secret reached the log
        }
    }
    return 0;
}
