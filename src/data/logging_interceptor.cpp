#include "data/logging_interceptor.h"

#include "core/log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace corvanta {
namespace {

const QString kMask = QString::fromLatin1(log::kMask);

bool isAuthorization(const QString &headerName) {
    return headerName.compare(QLatin1String("Authorization"), Qt::CaseInsensitive) == 0;
}

// A member name is looked for only this far after a quote: the secret names,
// even written with escapes, are far shorter. It keeps the scan linear.
constexpr qsizetype kMaxNameLength = 64;

// Index of the closing quote of the JSON string whose opening quote is at
// `open`, or the text's length when it is not closed (within `maxLength`
// characters when given).
qsizetype stringEnd(const QString &text, qsizetype open, qsizetype maxLength = -1) {
    const qsizetype stop = maxLength < 0 ? text.size() : qMin(text.size(), open + 1 + maxLength);
    for (qsizetype i = open + 1; i < stop; ++i) {
        if (text[i] == QLatin1Char('\\'))
            ++i;
        else if (text[i] == QLatin1Char('"'))
            return i;
    }
    return text.size();
}

// The characters of a JSON string (without its quotes) with escapes resolved,
// so that a member name is compared as the decoder would see it.
QString unescape(QStringView raw) {
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c != QLatin1Char('\\') || i + 1 >= raw.size()) {
            out += c;
            continue;
        }
        const QChar e = raw[++i];
        switch (e.unicode()) {
        case 'b': out += QLatin1Char('\b'); break;
        case 'f': out += QLatin1Char('\f'); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'u':
            if (i + 4 < raw.size()) {
                bool ok = false;
                const ushort code = raw.mid(i + 1, 4).toUShort(&ok, 16);
                if (ok) {
                    out += QChar(code);
                    i += 4;
                    break;
                }
            }
            out += e;
            break;
        default: out += e; break; // \" \\ \/ and anything unknown
        }
    }
    return out;
}

qsizetype skipSpace(const QString &text, qsizetype i) {
    while (i < text.size() && text[i].isSpace())
        ++i;
    return i;
}

// End (one past) of the non-string JSON value starting at `start`: a whole
// object or list with its nesting, or a scalar up to the next delimiter
// (trailing white space excluded).
qsizetype valueEnd(const QString &text, qsizetype start) {
    const QChar first = text[start];
    if (first == QLatin1Char('{') || first == QLatin1Char('[')) {
        int depth = 0;
        for (qsizetype i = start; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == QLatin1Char('"')) {
                i = stringEnd(text, i);
            } else if (c == QLatin1Char('{') || c == QLatin1Char('[')) {
                ++depth;
            } else if (c == QLatin1Char('}') || c == QLatin1Char(']')) {
                if (--depth == 0)
                    return i + 1;
            }
        }
        return text.size();
    }
    qsizetype i = start;
    while (i < text.size() && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('}') && text[i] != QLatin1Char(']'))
        ++i;
    while (i > start && text[i - 1].isSpace())
        --i;
    return i;
}

} // namespace

bool LoggingInterceptor::isSecretMember(const QString &name) {
    return name == QLatin1String("token") || name == QLatin1String("password") || name == QLatin1String("PrivateKey");
}

QString LoggingInterceptor::headersText(const HttpHeaders &headers) {
    QStringList entries;
    for (const auto &[name, value] : headers)
        entries << name + QStringLiteral(": ") + (isAuthorization(name) ? kMask : value);
    return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QString LoggingInterceptor::maskJsonText(const QString &text) {
    // Every quote is tried as the start of a member name, whatever came
    // before it: text around a JSON fragment (an odd number of quotes, a
    // broken document) must not hide a secret member inside it.
    QString out;
    out.reserve(text.size());
    qsizetype copied = 0; // text before this index is in `out`
    qsizetype i = 0;
    while ((i = text.indexOf(QLatin1Char('"'), i)) >= 0) {
        const qsizetype nameEnd = stringEnd(text, i, kMaxNameLength);
        if (nameEnd >= text.size()) {
            ++i;
            continue;
        }
        const qsizetype colon = skipSpace(text, nameEnd + 1);
        if (colon >= text.size() || text[colon] != QLatin1Char(':')
            || !isSecretMember(unescape(QStringView(text).mid(i + 1, nameEnd - i - 1)))) {
            ++i;
            continue;
        }
        const qsizetype valueStart = skipSpace(text, colon + 1);
        if (valueStart >= text.size())
            break;
        if (text[valueStart] == QLatin1Char('"')) {
            // The closing quote is tried again as the start of a name: in
            // broken text it may be the opening quote of the next member.
            const qsizetype valueClose = stringEnd(text, valueStart);
            out += QStringView(text).mid(copied, valueStart + 1 - copied);
            out += kMask;
            copied = i = valueClose;
        } else {
            out += QStringView(text).mid(copied, valueStart - copied);
            out += QLatin1Char('"') + kMask + QLatin1Char('"');
            copied = i = qMax(valueEnd(text, valueStart), valueStart + 1);
        }
    }
    out += QStringView(text).mid(copied);
    return out;
}

QJsonValue LoggingInterceptor::maskJsonValue(const QJsonValue &value) {
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = isSecretMember(it.key()) ? QJsonValue(kMask) : maskJsonValue(it.value());
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it)
            *it = maskJsonValue(*it);
        return array;
    }
    return value;
}

QString LoggingInterceptor::bodyText(const HttpBody &body) {
    if (!body.decoded)
        return maskJsonText(body.text);
    const QJsonValue masked = maskJsonValue(body.json);
    if (masked.isString())
        return maskJsonText(masked.toString());
    if (masked.isObject())
        return QString::fromUtf8(QJsonDocument(masked.toObject()).toJson(QJsonDocument::Compact));
    // Numbers, booleans, null and lists: their JSON text. A document holds
    // only objects and lists, so a scalar is written inside a list and the
    // brackets are taken off again.
    const bool isList = masked.isArray();
    const QJsonArray wrapper = isList ? masked.toArray() : QJsonArray{masked};
    const QString json = QString::fromUtf8(QJsonDocument(wrapper).toJson(QJsonDocument::Compact));
    return isList ? json : json.mid(1, json.size() - 2);
}

QStringList LoggingInterceptor::bodyLines(const HttpBody &body) {
    const QString text = bodyText(body);
    qsizetype kept = qMin(text.size(), kMaxLoggedBody);
    if (kept < text.size() && kept > 0 && text[kept - 1].isHighSurrogate())
        --kept; // never half a character
    QStringList lines = pieces(text.left(kept));
    if (kept < text.size())
        lines << QStringLiteral("(%1 characters left out)").arg(text.size() - kept);
    return lines;
}

QStringList LoggingInterceptor::pieces(const QString &text) {
    if (text.size() <= kPieceLength)
        return {text};
    QStringList result;
    for (qsizetype start = 0; start < text.size(); start += kPieceLength)
        result << text.mid(start, kPieceLength);
    return result;
}

void LoggingInterceptor::onRequest(const HttpRequest &request) const {
    log::debug(QStringLiteral("--> ") + request.method + QLatin1Char(' ') + request.path);
    log::debug(QStringLiteral("Headers: ") + headersText(request.headers));
    log::debug(QStringLiteral("<-- END HTTP"));
}

void LoggingInterceptor::onResponse(const HttpReply &reply) const {
    log::debug(QStringLiteral("<-- ") + QString::number(reply.statusCode) + QLatin1Char(' ') + reply.method + QLatin1Char(' ')
               + reply.path);
    for (const QString &line : bodyLines(reply.data))
        log::debug(line);
    log::debug(QStringLiteral("<-- END HTTP"));
}

void LoggingInterceptor::onError(const QString &path, std::optional<int> statusCode) const {
    const QString status = statusCode ? QString::number(*statusCode) : QStringLiteral("null");
    log::debug(QStringLiteral("ERROR[") + status + QStringLiteral("] => PATH: ") + path);
}

void LoggingInterceptor::onError(const HttpFailure &failure) const {
    onError(failure.request().path,
            failure.reply() ? std::optional<int>(failure.reply()->statusCode) : std::nullopt);
}

} // namespace corvanta
