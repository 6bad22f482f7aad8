/*
 * Answers the HTTP requests of four small development services: an account and tunnel backend, a
 * geo-IP lookup, an address echo and a few web pages. handle() is the way in: it parses, logs and
 * counts a request, then plays a canned override if one is stored for the path, or else lets
 * dispatch() pick a handler whose Reply goes out through send(). Login creates the in-memory
 * sessions that the location, issue and release routes need. loadData() and setUpAddressPool()
 * must have succeeded first, because those handlers use the accounts, locations and address range
 * they fill.
 */
#include "dev_backend.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>

namespace corvanta::devserver {

namespace {

// Has a fixed length, so a log line does not even tell how long the masked value was.
constexpr auto kMask = "********";
const QByteArray kText = "text/plain; charset=utf-8";
const QByteArray kJson = "application/json";
const QByteArray kHtml = "text/html; charset=utf-8";

// These paths are compared as routes in dispatch() and, for the backend, are also the keys of the
// counters and overrides, since counterKey() leaves backend paths unprefixed.
const QString kLogin = QStringLiteral("/api/login");
const QString kLocations = QStringLiteral("/api/getlocationswg");
const QString kIssue = QStringLiteral("/api/wg-auth");
const QString kRelease = QStringLiteral("/api/wg-app-disconnect");
const QString kStatus = QStringLiteral("/status");
const QString kOverride = QStringLiteral("/control/override");
// The largest body an override may ask for with "repeat".
constexpr qint64 kMaxRepeatedBody = qint64(512) * 1024 * 1024;
const QString kReset = QStringLiteral("/control/reset");
const QString kGeoIp = QStringLiteral("/json/");
const QString kEcho = QStringLiteral("/");

// The title and text are pasted into the page unescaped by webPage(), so they must already be
// valid HTML, with an ampersand written as its entity.
struct WebPage {
    const char *path;
    const char *title;
    const char *text;
};
// Both routes() and webPage() read this table, so a new row is listed and served without touching
// either.
constexpr WebPage kWebPages[] = {
    {"/policy/privacy", "Privacy Policy", "This development site keeps no personal data."},
    {"/policy/terms", "Terms &amp; Conditions", "Development use only."},
    {"/wiki/0", "Wiki", "Answers to common questions live here."},
    {"/login", "Support", "Sign in to contact support."},
};

// Parameter values that may appear in /status; everything else stays private.
const QStringList kRecordedValues = {
    QStringLiteral("username"), QStringLiteral("server_ip"), QStringLiteral("public_ip"),
    QStringLiteral("host_name"), QStringLiteral("public_key"), QStringLiteral("private_ip"),
};

Reply text(int status, const QString &message)
{
    return {status, kText, message.toUtf8() + '\n', {}};
}

// JSON text of one value (QJsonDocument only writes arrays and objects).
QByteArray jsonText(const QJsonValue &value)
{
    // Wrapping the value in a one-element array and cutting off the first and last byte leaves the
    // bare value: 25 becomes [25], four bytes, of which the middle two are kept.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// A JSON object with its members in the given order (QJsonObject sorts them).
QByteArray orderedObject(const QList<std::pair<QString, QJsonValue>> &members)
{
    QByteArray out = "{";
    for (const auto &[name, value] : members) {
        // A size of 1 means only the opening brace is there, so the first member gets no comma.
        if (out.size() > 1)
            out += ',';
        out += jsonText(name) + ':' + jsonText(value);
    }
    return out + '}';
}

// Header names are matched without regard to case and the first match wins. A missing header gives
// an empty result, just like one sent with an empty value.
QByteArray header(const QHttpServerRequest &request, QByteArrayView name)
{
    const auto headers = request.headers();
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QString methodName(QHttpServerRequest::Method method)
{
    // valueToKey() returns null for a value that is no single enumerator, hence the fallback. The
    // enumerators are spelled like Get, and upper case turns them into the form used on the wire.
    const char *key = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method));
    return key ? QString::fromLatin1(key).toUpper() : QStringLiteral("UNKNOWN");
}

// A socket that listens on IPv6 and IPv4 together reports IPv4 callers as IPv4-mapped IPv6
// addresses. These are turned back into dotted form, so a client sees the same text whichever way
// it came in.
QString callerAddress(const QHttpServerRequest &request)
{
    const QHostAddress remote = request.remoteAddress();
    bool isV4 = false;
    const quint32 v4 = remote.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : remote.toString();
}

// Takes the address in host byte order, the form toIPv4Address() gives and the pool arithmetic
// uses.
QString addressText(quint32 address)
{
    return QHostAddress(address).toString();
}

// Eight 32-bit words from the system's random source make 32 bytes, which become 43 characters of
// URL-safe base64 once the padding is dropped. The token can thus stand in a header or URL without
// escaping.
QString newToken()
{
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The calls must keep the order status line, headers, body. writeBody() is called even for a reply
// without a body, because it also ends the header block.
void send(QHttpServerResponder &responder, const Reply &reply)
{
    responder.writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
    if (!reply.contentType.isEmpty())
        responder.writeHeader("Content-Type", reply.contentType);
    for (const auto &[name, value] : reply.headers)
        responder.writeHeader(name, value);
    // 1xx, 204 and 304 replies carry no body and no length.
    const bool bodiless = reply.status < 200 || reply.status == 204 || reply.status == 304;
    if (!bodiless)
        responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeBody(bodiless ? QByteArray() : reply.body);
}

// The prefix keeps equal paths of different services apart: /login on the website is counted as
// website:/login. setOverride() accepts paths in this same notation, so the two must change
// together.
QString counterKey(Service service, const QString &path)
{
    switch (service) {
    case Service::Backend:
        return path;
    case Service::GeoIp:
        return QStringLiteral("geoip:") + path;
    case Service::Echo:
        return QStringLiteral("echo:") + path;
    case Service::Website:
        return QStringLiteral("website:") + path;
    }
    return path;
}

// Control requests are neither counted nor overridden. Reading /status therefore does not alter
// what it reports, and no override can block the reset route.
bool isControlPath(Service service, const QString &path)
{
    return service == Service::Backend && (path == kStatus || path.startsWith(QStringLiteral("/control/")));
}

} // namespace

DevBackend::DevBackend(Options options, QObject *parent) : QObject(parent), options_(std::move(options)) {}

DevBackend::~DevBackend() = default;

// A missing accounts, locations or geoip member is read as empty and passes; only entries that are
// present are checked. The caller must not go on after false, as the members are assigned before
// the checks run.
bool DevBackend::loadData(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (!document.isObject()) {
        *error = QStringLiteral("data file is not a JSON object: %1").arg(parseError.errorString());
        return false;
    }
    const QJsonObject data = document.object();
    // Sessions and credentials hold an index into this array, so its order must not change while
    // any of them exist.
    accounts_ = data.value(QStringLiteral("accounts")).toArray();
    locations_ = data.value(QStringLiteral("locations")).toArray();
    geoIpInfo_ = data.value(QStringLiteral("geoip")).toObject();
    for (const QJsonValue &account : std::as_const(accounts_)) {
        // Only these three texts are required, which lets login() compare and return them without
        // checking again. Phone and plan stay optional there.
        const QJsonObject object = account.toObject();
        if (!object.value(QStringLiteral("email")).isString() || !object.value(QStringLiteral("password")).isString()
            || !object.value(QStringLiteral("username")).isString()) {
            *error = QStringLiteral("every account needs the texts email, password and username");
            return false;
        }
    }
    // Only host_ip is required, because issueCredentials() finds a server by it. The other
    // location texts may be absent and are sent as empty ones.
    for (const QJsonValue &location : std::as_const(locations_)) {
        if (!location.toObject().value(QStringLiteral("host_ip")).isString()) {
            *error = QStringLiteral("every location needs a host_ip text");
            return false;
        }
    }
    return true;
}

// Splits an address with prefix into the server's own address and the range clients get theirs
// from. With a prefix of 24 the pool covers host numbers 1 to 254; with 30 it covers 1 and 2, so
// one client fits beside the server.
bool DevBackend::setUpAddressPool(QString *error)
{
    const QStringList parts = options_.tunnelAddress.split(QLatin1Char('/'));
    QHostAddress server;
    // The order of the tests matters: parts[0] is read only once there are known to be two parts.
    // The next line clears ok again if the prefix is not a number.
    bool ok = parts.size() == 2 && server.setAddress(parts[0]) && server.protocol() == QAbstractSocket::IPv4Protocol;
    const int prefix = ok ? parts[1].toInt(&ok) : 0;
    if (!ok || prefix < 8 || prefix > 30) {
        *error = QStringLiteral("tunnel address must be IPv4 with a prefix of 8 to 30, got \"%1\"")
                     .arg(options_.tunnelAddress);
        return false;
    }
    // The prefix limits keep this shift between 2 and 24 bits. A prefix of 0 would shift a 32-bit
    // value by 32, which C++ leaves undefined.
    const quint32 mask = ~quint32(0) << (32 - prefix);
    serverAddress_ = server.toIPv4Address();
    const quint32 network = serverAddress_ & mask;
    // The first and last address of the network, its network and broadcast addresses, are left
    // out. The server's own address normally lies inside the range and is skipped when an address
    // is picked.
    poolFirst_ = network + 1;
    poolLast_ = (network | ~mask) - 1;
    return true;
}

QStringList DevBackend::routes(Service service)
{
    switch (service) {
    case Service::Backend:
        // The two control routes are listed even when test control is off; dispatch() then answers
        // them with 404.
        return {kLogin, kLocations, kIssue, kRelease, kStatus, kOverride, kReset};
    case Service::GeoIp:
        return {kGeoIp};
    case Service::Echo:
        return {kEcho};
    case Service::Website: {
        QStringList paths;
        for (const WebPage &page : kWebPages)
            paths.append(QString::fromLatin1(page.path));
        return paths;
    }
    }
    return {};
}

QString DevBackend::serviceName(Service service)
{
    switch (service) {
    case Service::Backend:
        return QStringLiteral("backend");
    case Service::GeoIp:
        return QStringLiteral("geoip");
    case Service::Echo:
        return QStringLiteral("echo");
    case Service::Website:
        return QStringLiteral("website");
    }
    return {};
}

// Gives null for a missing header, another scheme or an unknown token, and leaves the refusal to
// the handlers. The pointer refers into sessions_ and is meant for the current request only;
// login(), which inserts there, does not read it.
const DevBackend::Session *DevBackend::sessionFor(const QHttpServerRequest &request) const
{
    const QByteArray authorization = header(request, "Authorization");
    if (!authorization.startsWith("Bearer "))
        return nullptr;
    // Seven is the length of the word Bearer and its space.
    const auto it = sessions_.constFind(QString::fromUtf8(authorization.mid(7)));
    return it == sessions_.constEnd() ? nullptr : &it.value();
}

// An empty route means that no known path matched. Such requests are still logged, counted and
// open to overrides, so a test can can a reply for a path that does not exist.
void DevBackend::handle(Service service, const QString &route, const QHttpServerRequest &http,
                        QHttpServerResponder &&responder)
{
    const QUrl url = http.url();
    // The query stays percent-encoded up to the parser, so an ampersand inside a value arrives as
    // %26 and cannot be mistaken for a separator.
    const Request request{service, http, url.path(),
                          parseQuery(url.query(QUrl::FullyEncoded).toUtf8()), sessionFor(http)};
    if (options_.logRequests)
        logRequest(request);

    if (!isControlPath(service, request.path)) {
        const QString key = counterKey(service, request.path);
        // Recording comes before the override lookup, so requests answered with a canned reply
        // count as well.
        record(key, request);
        const auto it = overrides_.find(key);
        if (it != overrides_.end()) {
            // Copied because the entry may be erased before it is used.
            const Override override = it.value();
            // With a count of 2, the first request leaves 1 and the second reaches 0 and removes
            // the entry. A count of 0 or below fails the first test, so that override stays until
            // it is replaced or reset.
            if (it->remaining > 0 && --it->remaining == 0)
                overrides_.erase(it);
            // A canned reply skips dispatch(), and with it the method and token checks.
            answer(std::move(responder), override);
            return;
        }
    }

    const Reply reply = route.isEmpty() ? text(404, QStringLiteral("no such page: ") + request.path)
                                        : dispatch(route, request);
    send(responder, reply);
}

// neverAnswer wins over streamed, and streamed wins over a delay, which it ignores.
void DevBackend::answer(QHttpServerResponder &&responder, const Override &override)
{
    // A responder can be moved but not copied. The shared pointer lets it outlive this call, in
    // the list of unanswered requests or captured by the lambdas below.
    auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
    if (override.neverAnswer) {
        // Keeps the responder alive with nothing written, so the client waits until it gives up;
        // resetControl() empties the list.
        unanswered_.push_back(std::move(held));
        return;
    }
    if (override.streamed) {
        // Written by hand: the responder always declares the length, and a
        // client should only learn the size of this reply as it arrives.
        QTcpSocket *socket = held->socket();
        // Without a Content-Length the end of the body is marked by closing the connection, which
        // is why the reply announces Connection: close.
        socket->write("HTTP/1.1 " + QByteArray::number(override.status) + " Streamed\r\nContent-Type: " + override.contentType
                      + "\r\nConnection: close\r\n\r\n");
        socket->write(override.body);
        // The empty lambda exists for its capture: it holds the responder until the socket has
        // disconnected.
        connect(socket, &QTcpSocket::disconnected, socket, [held] {});
        // Closes only after the bytes still waiting in the socket have been written, so the body
        // is not cut short.
        socket->disconnectFromHost();
        return;
    }
    const Reply reply{override.status, override.contentType, override.body, {}};
    if (override.delayMs <= 0) {
        send(*held, reply);
        return;
    }
    // The client may hang up during the delay and its socket be deleted. The guarded pointer is
    // then null and nothing is sent. With this object as context, the timer also does not fire
    // after the backend is gone.
    QPointer<QTcpSocket> socket = held->socket();
    QTimer::singleShot(override.delayMs, this, [held, socket, reply] {
        if (socket)
            send(*held, reply);
    });
}

Reply DevBackend::dispatch(const QString &route, const Request &request)
{
    using Method = QHttpServerRequest::Method;
    // Status and the three other services are read with GET; the remaining backend routes take
    // POST, although their parameters stand in the query.
    const bool isGet = route == kStatus || request.service != Service::Backend;
    const Method allowed = isGet ? Method::Get : Method::Post;
    // The method is checked before the control switch, so a GET on a control route gives 405 even
    // when test control is off.
    if (request.http.method() != allowed) {
        Reply reply = text(405, QStringLiteral("method not allowed; use ") + methodName(allowed));
        reply.headers.append({"Allow", methodName(allowed).toLatin1()});
        return reply;
    }
    if ((route == kOverride || route == kReset) && !options_.testControl)
        return text(404, QStringLiteral("control routes need --test-control"));

    if (route == kLogin)
        return login(request);
    if (route == kLocations)
        return locations(request);
    if (route == kIssue)
        return issueCredentials(request);
    if (route == kRelease)
        return releaseCredentials(request);
    if (route == kStatus)
        return status();
    if (route == kOverride)
        return setOverride(request);
    if (route == kReset)
        return resetControl();
    // The backend routes have all returned above, so here the service alone decides, except for
    // the website, which still needs the route to find its page.
    switch (request.service) {
    case Service::GeoIp:
        return geoIp(request);
    case Service::Echo:
        return echo(request);
    case Service::Website:
        return webPage(route);
    case Service::Backend:
        break;
    }
    return text(404, QStringLiteral("no such page: ") + request.path);
}

Reply DevBackend::login(const Request &request)
{
    const auto email = queryValue(request.query, QStringLiteral("email"));
    const auto password = queryValue(request.query, QStringLiteral("password"));
    if (!email || !password) {
        // Null, as opposed to false, tells a reader of /status that the last attempt lacked a
        // parameter and was not compared with any account.
        lastLoginMatched_ = QJsonValue();
        return text(400, QStringLiteral("email and password are required"));
    }
    for (int i = 0; i < accounts_.size(); ++i) {
        const QJsonObject account = accounts_.at(i).toObject();
        if (account.value(QStringLiteral("email")).toString() != *email
            || account.value(QStringLiteral("password")).toString() != *password)
            continue;
        lastLoginMatched_ = true;
        const QString token = newToken();
        // Each login adds a session and earlier tokens stay valid. The rising serial lets /status
        // tell which login a token came from without showing the token.
        sessions_.insert(token, Session{i, ++sessionSerial_});
        // The reply is an array holding one object, with success as the text 1 rather than a
        // number, and its members keep this order.
        QList<std::pair<QString, QJsonValue>> members = {
            {QStringLiteral("token"), token},
            {QStringLiteral("success"), QStringLiteral("1")},
            {QStringLiteral("username"), account.value(QStringLiteral("username"))},
            {QStringLiteral("password"), account.value(QStringLiteral("password"))},
            {QStringLiteral("email"), account.value(QStringLiteral("email"))},
        };
        for (const QString &name : {QStringLiteral("phone"), QStringLiteral("plan")}) {
            if (account.contains(name))
                members.append({name, account.value(name)});
        }
        return {200, kText, '[' + orderedObject(members) + ']', {}};
    }
    lastLoginMatched_ = false;
    // Wrong credentials still give status 200, so a client has to read success in the body to
    // learn that it was refused.
    return {200, kText, "[{\"success\":\"0\"}]", {}};
}

Reply DevBackend::locations(const Request &request)
{
    if (!request.session)
        return text(401, QStringLiteral("a valid bearer token is required"));
    QByteArray body = "{\"locations\":[";
    for (qsizetype i = 0; i < locations_.size(); ++i) {
        const QJsonObject location = locations_.at(i).toObject();
        if (i > 0)
            body += ',';
        QList<std::pair<QString, QJsonValue>> members;
        // A member missing from the data file goes out as an empty text, so every location has all
        // four.
        for (const QString &name : {QStringLiteral("host_ip"), QStringLiteral("host_name"),
                                   QStringLiteral("host_country"), QStringLiteral("host_state")})
            members.append({name, location.value(name).toString()});
        body += orderedObject(members);
    }
    body += "]}";
    return {200, kJson, body, {}};
}

Reply DevBackend::issueCredentials(const Request &request)
{
    if (!request.session)
        return text(401, QStringLiteral("a valid bearer token is required"));
    // Apart from server_ip these are only checked for presence; the account is taken from the
    // session, not from username.
    for (const QString &name : {QStringLiteral("username"), QStringLiteral("server_ip"), QStringLiteral("public_ip"),
                               QStringLiteral("host_name")}) {
        if (!queryValue(request.query, name))
            return text(400, QStringLiteral("missing parameter ") + name);
    }
    const QString serverIp = *queryValue(request.query, QStringLiteral("server_ip"));
    const bool knownServer = std::any_of(locations_.begin(), locations_.end(), [&](const QJsonValue &location) {
        return location.toObject().value(QStringLiteral("host_ip")).toString() == serverIp;
    });
    if (!knownServer)
        return text(404, QStringLiteral("unknown server_ip ") + serverIp);

    // A new request for the same server replaces what this account still holds there.
    QString error;
    // Runs backwards because a removal shifts only the entries behind it. It also comes before the
    // search for an address, so in a full pool an account can get back the address it just gave
    // up.
    for (qsizetype i = credentials_.size() - 1; i >= 0; --i) {
        if (credentials_[i].account == request.session->account && credentials_[i].serverIp == serverIp
            && !releaseCredential(i, &error))
            return text(500, QStringLiteral("could not remove the previous peer: ") + error);
    }

    // Zero stands for none found. No pool address can be zero, since the pool starts one above its
    // network address.
    quint32 address = 0;
    // Takes the lowest address held by neither the server nor a credential, so released addresses
    // are used again first.
    for (quint32 candidate = poolFirst_; candidate <= poolLast_ && address == 0; ++candidate) {
        const bool taken = candidate == serverAddress_
            || std::any_of(credentials_.begin(), credentials_.end(),
                           [candidate](const Credential &c) { return c.address == candidate; });
        if (!taken)
            address = candidate;
    }
    if (address == 0)
        return text(503, QStringLiteral("no tunnel address left"));

    const auto keys = generateKeyPair(&error);
    if (!keys)
        return text(500, QStringLiteral("could not generate keys: ") + error);
    // Without a WireGuard object the credentials are issued all the same, but no peer is set up.
    // The entry is stored only after the peer was added, so a failure takes no address from the
    // pool.
    if (options_.wireGuard && !options_.wireGuard->addPeer(keys->publicKey, addressText(address), &error))
        return text(500, QStringLiteral("could not add the peer: ") + error);
    credentials_.append(Credential{request.session->account, serverIp, keys->publicKey, address});

    // PrivateKey and Peer_PublicKey are the client's new pair, while PublicKey is the server's.
    // The private key is not kept in the credential; this reply is where it is handed out.
    const QByteArray body = orderedObject({
        {QStringLiteral("message"), QStringLiteral("success")},
        {QStringLiteral("PrivateKey"), keys->privateKey},
        {QStringLiteral("PublicKey"), options_.serverKeys.publicKey},
        {QStringLiteral("Peer_PublicKey"), keys->publicKey},
        {QStringLiteral("Address"), addressText(address) + QStringLiteral("/32")},
        {QStringLiteral("DNS"), addressText(serverAddress_)},
        {QStringLiteral("AllowedIPs"), QStringLiteral("0.0.0.0/0, ::/0")},
        {QStringLiteral("Endpoint"), options_.endpoint},
        {QStringLiteral("PersistentKeepalive"), 25},
    });
    return {200, kText, body, {}};
}

Reply DevBackend::releaseCredentials(const Request &request)
{
    if (!request.session)
        return text(401, QStringLiteral("a valid bearer token is required"));
    // All three must be present, but the entry is found by public key and account alone.
    for (const QString &name : {QStringLiteral("public_key"), QStringLiteral("server_ip"), QStringLiteral("private_ip")}) {
        if (!queryValue(request.query, name))
            return text(400, QStringLiteral("missing parameter ") + name);
    }
    const QString publicKey = *queryValue(request.query, QStringLiteral("public_key"));
    for (qsizetype i = 0; i < credentials_.size(); ++i) {
        // A key issued to another account is passed over, so the caller gets the same 404 as for
        // an unknown key.
        if (credentials_[i].peerPublicKey != publicKey || credentials_[i].account != request.session->account)
            continue;
        QString error;
        if (!releaseCredential(i, &error))
            return text(500, QStringLiteral("could not remove the peer: ") + error);
        return text(200, QStringLiteral("released"));
    }
    return text(404, QStringLiteral("no credentials issued for this public_key"));
}

// The peer goes first and the entry second. If the peer cannot be removed, the entry stays and its
// address remains taken, so it is not given to someone else while the old peer may still use it.
bool DevBackend::releaseCredential(qsizetype index, QString *error)
{
    if (options_.wireGuard && !options_.wireGuard->removePeer(credentials_[index].peerPublicKey, error))
        return false;
    credentials_.removeAt(index);
    return true;
}

void DevBackend::releaseAll()
{
    QString error;
    while (!credentials_.isEmpty()) {
        if (!releaseCredential(credentials_.size() - 1, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            // Dropped even though its peer could not be removed; otherwise the loop would try the
            // same entry forever.
            credentials_.removeLast();
        }
    }
}

Reply DevBackend::status() const
{
    QJsonObject requests;
    for (auto it = requestCounts_.constBegin(); it != requestCounts_.constEnd(); ++it)
        requests.insert(it.key(), it.value());
    QJsonArray credentials;
    for (const Credential &credential : credentials_) {
        // Lists what is currently issued, with the username looked up through the account index;
        // no private key is available here to show.
        credentials.append(QJsonObject{
            {QStringLiteral("username"), accounts_.at(credential.account).toObject().value(QStringLiteral("username"))},
            {QStringLiteral("server_ip"), credential.serverIp},
            {QStringLiteral("Peer_PublicKey"), credential.peerPublicKey},
            {QStringLiteral("Address"), addressText(credential.address) + QStringLiteral("/32")},
        });
    }
    const QJsonObject status{
        {QStringLiteral("requests"), requests},
        {QStringLiteral("credentials"), credentials},
        {QStringLiteral("lastParameters"), lastParameters_},
        {QStringLiteral("lastValues"), lastValues_},
        {QStringLiteral("lastAuthorization"), lastAuthorization_},
        {QStringLiteral("lastTokenSerial"), lastTokenSerial_},
        {QStringLiteral("lastMethod"), lastMethod_},
        {QStringLiteral("lastContentType"), lastContentType_},
        {QStringLiteral("lastBodySize"), lastBodySize_},
        {QStringLiteral("lastLoginMatched"), lastLoginMatched_},
        {QStringLiteral("tokensIssued"), sessionSerial_},
    };
    return {200, kJson, QJsonDocument(status).toJson(QJsonDocument::Compact), {}};
}

// Keeps a count and the latest details for each key. Parameter names are recorded on every route,
// so a password sent to login appears by name only.
void DevBackend::record(const QString &key, const Request &request)
{
    ++requestCounts_[key];
    QJsonArray names;
    QJsonObject values;
    for (const QueryItem &item : request.query) {
        names.append(item.name);
        // Values are kept only for the listed names and only on the issue and release routes. If a
        // name occurs twice, both go into the list of names but the later value wins.
        if (kRecordedValues.contains(item.name) && (key == kIssue || key == kRelease))
            values.insert(item.name, item.value);
    }
    lastParameters_.insert(key, names);
    if (key == kIssue || key == kRelease)
        lastValues_.insert(key, values);
    // True only for a token that belongs to a session; a header with an unknown token counts as
    // false and gets serial 0.
    lastAuthorization_.insert(key, request.session != nullptr);
    lastTokenSerial_.insert(key, request.session ? request.session->serial : 0);
    lastMethod_.insert(key, methodName(request.http.method()));
    lastContentType_.insert(key, QString::fromUtf8(header(request.http, "Content-Type")));
    lastBodySize_.insert(key, request.http.body().size());
}

void DevBackend::logRequest(const Request &request) const
{
    QString line = serviceName(request.service) + QLatin1Char(' ') + methodName(request.http.method())
        + QLatin1Char(' ') + request.path;
    if (!request.query.isEmpty())
        line += QLatin1Char('?') + maskedQuery(request.query);
    // Shows that the header was sent, but not its value.
    if (!header(request.http, "Authorization").isEmpty())
        line += QStringLiteral(" Authorization: ") + QLatin1String(kMask);
    std::fprintf(stdout, "%s\n", qPrintable(line));
    // Output to a pipe or file is buffered in blocks; flushing makes each request visible at once
    // to whoever follows the log.
    std::fflush(stdout);
}

// Everything is checked before the override is stored, so a refused request leaves an earlier one
// for the same path in force. An accepted one replaces it.
Reply DevBackend::setOverride(const Request &request)
{
    const auto path = queryValue(request.query, QStringLiteral("path"));
    const QStringList prefixes = {QStringLiteral("/"), QStringLiteral("geoip:/"), QStringLiteral("echo:/"),
                                  QStringLiteral("website:/")};
    if (!path || std::none_of(prefixes.begin(), prefixes.end(), [&](const QString &p) { return path->startsWith(p); }))
        return text(400, QStringLiteral("path must be /PATH, geoip:/PATH, echo:/PATH or website:/PATH"));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(request.http.body(), &parseError);
    if (!document.isObject())
        return text(400, QStringLiteral("body must be a JSON object: ") + parseError.errorString());
    const QJsonObject canned = document.object();
    Override override;
    // Members that are missing or of the wrong type fall back to the defaults given here: status
    // 200, plain text, sent once, at once.
    override.status = canned.value(QStringLiteral("status")).toInt(200);
    override.contentType = canned.value(QStringLiteral("contentType")).toString(QStringLiteral("text/plain")).toUtf8();
    override.body = canned.value(QStringLiteral("body")).toString().toUtf8();
    // "repeat": the body sent that many times over (oversized replies).
    const int repeat = canned.value(QStringLiteral("repeat")).toInt(1);
    // Checked before the body is multiplied, so an oversized one is never allocated, and in 64
    // bits, so the product does not wrap. A body of 1024 bytes may be repeated 524288 times, which
    // is exactly the limit, but not once more.
    if (repeat < 1 || qint64(repeat) * override.body.size() > kMaxRepeatedBody)
        return text(400, QStringLiteral("repeat must be at least 1 and the body at most %1 bytes").arg(kMaxRepeatedBody));
    override.body = override.body.repeated(repeat);
    override.delayMs = canned.value(QStringLiteral("delayMs")).toInt(0);
    override.neverAnswer = canned.value(QStringLiteral("neverAnswer")).toBool(false);
    override.streamed = canned.value(QStringLiteral("streamed")).toBool(false);
    override.remaining = canned.value(QStringLiteral("times")).toInt(1);
    if (override.status < 100 || override.status > 599)
        return text(400, QStringLiteral("status must be 100 to 599"));
    overrides_.insert(*path, override);
    return text(200, QStringLiteral("override set for ") + *path);
}

// Clears overrides, held requests and everything recorded, but leaves sessions, credentials and
// the token serial alone. A client stays logged in and keeps its tunnel address across a reset.
Reply DevBackend::resetControl()
{
    overrides_.clear();
    unanswered_.clear();
    requestCounts_.clear();
    lastParameters_ = {};
    lastValues_ = {};
    lastAuthorization_ = {};
    lastTokenSerial_ = {};
    lastMethod_ = {};
    lastContentType_ = {};
    lastBodySize_ = {};
    lastLoginMatched_ = QJsonValue();
    return text(200, QStringLiteral("reset"));
}

Reply DevBackend::geoIp(const Request &request) const
{
    // Status comes first, then the members from the data file, then the caller's real address as
    // query. The data file should not bring a status or query of its own, as orderedObject() does
    // not remove duplicates.
    QList<std::pair<QString, QJsonValue>> members = {{QStringLiteral("status"), QStringLiteral("success")}};
    for (auto it = geoIpInfo_.constBegin(); it != geoIpInfo_.constEnd(); ++it)
        members.append({it.key(), it.value()});
    members.append({QStringLiteral("query"), callerAddress(request.http)});
    return {200, kJson, orderedObject(members), {}};
}

Reply DevBackend::echo(const Request &request) const
{
    return {200, kText, callerAddress(request.http).toUtf8() + '\n', {}};
}

Reply DevBackend::webPage(const QString &path) const
{
    for (const WebPage &page : kWebPages) {
        if (path == QLatin1String(page.path)) {
            // Starting with a QByteArray makes each plus join bytes; two plain C strings could not
            // be added.
            const QByteArray html = QByteArrayLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>")
                + page.title + "</title></head>\n<body><h1>" + page.title + "</h1>\n<p>" + page.text
                + "</p></body></html>\n";
            return {200, kHtml, html, {}};
        }
    }
    return text(404, QStringLiteral("no such page: ") + path);
}

} // namespace corvanta::devserver
