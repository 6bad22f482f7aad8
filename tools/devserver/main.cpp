// corvanta-devserver: the backend API, the geo-IP and address echo services
// and the product web site on local listeners, for tests and the demo.

#include "dev_backend.h"
#include "http_listener.h"
#include "wireguard_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

using namespace corvanta::devserver;

namespace {

// Written at index 1 by the signal handler and watched at index 0 by the event loop. It is global
// because a signal handler receives no context argument.
int signalPipe[2] = {-1, -1};

// Does nothing but write(), which is allowed inside a signal handler, whereas Qt calls are not.
// The byte wakes the event loop, which then does the actual shutdown.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

// Flushes after each line because stdout is block-buffered when piped; a test waiting for "ready"
// would otherwise hang.
void printLine(const QString &line)
{
    std::fprintf(stdout, "%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Returns the exit code 1, so that main can report an error and leave in one statement.
int fail(const QString &message)
{
    std::fprintf(stderr, "corvanta-devserver: %s\n", qPrintable(message));
    return 1;
}

// Ties a service to its command line option and to the address used when no listener option is
// given. The option's first name is also what --tls accepts.
struct ListenerOption {
    Service service;
    QCommandLineOption option;
    QString defaultAddress;
};

} // namespace

// Startup runs from checks to side effects: options, data file, keys, signals, optional WireGuard
// interface, backend, then listeners. Failures return through fail(), and the destructors of the
// locals undo what was already set up, including the interface.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvanta-devserver"));
    QCoreApplication::setApplicationVersion(QStringLiteral("0.1.0"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Development backend on local listeners: the backend API, the geo-IP service, the public address "
        "echo service and the product web site. Prints \"listening NAME URL\" per listener, then \"ready\".\n"
        "Without any of --backend, --geoip, --echo and --website all four listen on the client's default "
        "addresses 127.0.0.1:18080 to 18083.\n"
        "Query values are decoded as HTML forms encode them: \"+\" is a blank, a plus sign is %2B."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QList<ListenerOption> listenerOptions = {
        {Service::Backend, {QStringLiteral("backend"), QStringLiteral("Backend API listener (port 0: any free port)."), QStringLiteral("HOST:PORT")}, QStringLiteral("127.0.0.1:18080")},
        {Service::GeoIp, {QStringLiteral("geoip"), QStringLiteral("Geo-IP service listener (GET /json/)."), QStringLiteral("HOST:PORT")}, QStringLiteral("127.0.0.1:18081")},
        {Service::Echo, {QStringLiteral("echo"), QStringLiteral("Public address echo listener (GET /)."), QStringLiteral("HOST:PORT")}, QStringLiteral("127.0.0.1:18082")},
        {Service::Website, {QStringLiteral("website"), QStringLiteral("Product web site listener."), QStringLiteral("HOST:PORT")}, QStringLiteral("127.0.0.1:18083")},
    };
    for (const ListenerOption &listener : listenerOptions)
        parser.addOption(listener.option);
    const QCommandLineOption tlsCertOption(QStringLiteral("tls-cert"), QStringLiteral("PEM certificate for TLS listeners."), QStringLiteral("FILE"));
    const QCommandLineOption tlsKeyOption(QStringLiteral("tls-key"), QStringLiteral("PEM private key for TLS listeners."), QStringLiteral("FILE"));
    const QCommandLineOption tlsOption(QStringLiteral("tls"), QStringLiteral("Comma-separated listeners that use TLS: backend, geoip, echo, website."), QStringLiteral("LISTENER[,LISTENER]"));
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("JSON file with \"accounts\", \"locations\" and \"geoip\" (default: the built-in demo data)."), QStringLiteral("FILE"));
    const QCommandLineOption logOption(QStringLiteral("log-requests"), QStringLiteral("Print one line per request, with every query value and the Authorization header masked."));
    const QCommandLineOption controlOption(QStringLiteral("test-control"), QStringLiteral("Enable POST /control/override and POST /control/reset for tests."));
    const QCommandLineOption wgInterfaceOption(QStringLiteral("wg-interface"), QStringLiteral("Run a WireGuard server on this new interface; issued credentials become its peers. Needs root; run it inside a network namespace (ip netns exec)."), QStringLiteral("NAME"));
    const QCommandLineOption wgPortOption(QStringLiteral("wg-listen-port"), QStringLiteral("UDP port of the WireGuard server (default 51820)."), QStringLiteral("PORT"), QStringLiteral("51820"));
    const QCommandLineOption wgAddressOption(QStringLiteral("wg-address"), QStringLiteral("Server tunnel address with prefix; clients get the rest of the subnet (default 10.66.0.1/24)."), QStringLiteral("CIDR"), QStringLiteral("10.66.0.1/24"));
    const QCommandLineOption wgEndpointOption(QStringLiteral("wg-endpoint"), QStringLiteral("Endpoint put into issued credentials (default 127.0.0.1:51820)."), QStringLiteral("HOST:PORT"), QStringLiteral("127.0.0.1:51820"));
    parser.addOptions({tlsCertOption, tlsKeyOption, tlsOption, dataOption, logOption, controlOption,
                       wgInterfaceOption, wgPortOption, wgAddressOption, wgEndpointOption});
    // Ends the process itself for --help, --version and unknown options, so the code below sees
    // only options that were declared above.
    parser.process(app);

    // Data.
    const QString dataPath = parser.isSet(dataOption) ? parser.value(dataOption) : QStringLiteral(":/devserver/default.json");
    // Opened before keys or interfaces are created, so a wrong path fails early. The content is
    // read later, when the backend loads it.
    QFile dataFile(dataPath);
    if (!dataFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(dataPath));

    QString error;
    DevBackend::Options options;
    options.logRequests = parser.isSet(logOption);
    options.testControl = parser.isSet(controlOption);
    options.tunnelAddress = parser.value(wgAddressOption);
    options.endpoint = parser.value(wgEndpointOption);
    // Runs even without --wg-interface, so the wg tool must be installed in either case.
    const auto serverKeys = generateKeyPair(&error);
    if (!serverKeys)
        return fail(error);
    options.serverKeys = *serverKeys;

    // Signals end the server cleanly, so that its interface disappears with it.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return fail(QStringLiteral("socketpair failed"));
    // Installed only after the socket pair exists, so that the handler has a valid descriptor to
    // write to.
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    QSocketNotifier signalNotifier(signalPipe[0], QSocketNotifier::Read);
    // Leaves exec() instead of ending the process, so the cleanup after it still runs. A signal
    // during startup leaves its byte waiting in the socket, and the server then quits as soon as
    // the event loop starts.
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::exit(0); });

    // Declared before the backend, which keeps a raw pointer to it, and therefore destroyed after
    // it. On an early return its destructor removes the interface.
    std::unique_ptr<WireGuardServer> wireGuard;
    if (parser.isSet(wgInterfaceOption)) {
        bool ok = false;
        const uint port = parser.value(wgPortOption).toUInt(&ok);
        // Port 0 is refused here, unlike for the HTTP listeners, where it selects a free port.
        if (!ok || port == 0 || port > 65535)
            return fail(QStringLiteral("--wg-listen-port must be 1 to 65535"));
        wireGuard = std::make_unique<WireGuardServer>();
        const WireGuardServer::Config config{parser.value(wgInterfaceOption), quint16(port), options.tunnelAddress};
        options.wireGuard = wireGuard.get();
        // A throwaway backend works out the address pool first, so a tunnel address it rejects
        // ends the program before an interface is created.
        DevBackend probe(options);
        if (!probe.setUpAddressPool(&error))
            return fail(error);
        if (!wireGuard->start(config, serverKeys->privateKey, &error))
            return fail(error);
    }

    // Takes a copy of the options, so they must be complete by now, including the WireGuard
    // pointer, which stays null without --wg-interface.
    DevBackend backend(options);
    if (!backend.loadData(dataFile.readAll(), &error) || !backend.setUpAddressPool(&error))
        return fail(error);

    // Listeners.
    QStringList tlsListeners;
    // Blanks around the commas are dropped: "backend, echo" gives "backend" and "echo". Without
    // --tls the list stays empty.
    for (const QString &name : parser.value(tlsOption).split(QLatin1Char(','), Qt::SkipEmptyParts))
        tlsListeners.append(name.trimmed());
    // A misspelt name has to stop the program; otherwise that listener would quietly serve plain
    // HTTP.
    for (const QString &name : std::as_const(tlsListeners)) {
        if (std::none_of(listenerOptions.begin(), listenerOptions.end(), [&](const ListenerOption &l) { return l.option.names().first() == name; }))
            return fail(QStringLiteral("--tls: unknown listener \"%1\"").arg(name));
    }
    if (!tlsListeners.isEmpty() && (!parser.isSet(tlsCertOption) || !parser.isSet(tlsKeyOption)))
        return fail(QStringLiteral("--tls needs --tls-cert and --tls-key"));

    const bool anyListener = std::any_of(listenerOptions.begin(), listenerOptions.end(),
                                         [&](const ListenerOption &l) { return parser.isSet(l.option); });
    // Declared after the backend because the handlers hold a reference to it; the listeners are
    // thus destroyed first.
    std::vector<std::unique_ptr<HttpListener>> listeners;
    for (const ListenerOption &listenerOption : listenerOptions) {
        if (anyListener && !parser.isSet(listenerOption.option))
            continue;
        const Service service = listenerOption.service;
        // The service is captured by value, as the loop variable is gone by the time a request
        // arrives.
        auto listener = std::make_unique<HttpListener>(
            DevBackend::serviceName(service),
            [&backend, service](const QString &route, const QHttpServerRequest &request, QHttpServerResponder &&responder) {
                backend.handle(service, route, request, std::move(responder));
            });
        for (const QString &route : DevBackend::routes(service))
            listener->addRoute(route);
        // TLS is set up before listen(), so no connection is accepted unencrypted on this port.
        // The lookup uses the service name while the check above used the option name, so both
        // must be spelt the same.
        if (tlsListeners.contains(listener->name())
            && !listener->enableTls(parser.value(tlsCertOption), parser.value(tlsKeyOption), &error))
            return fail(error);
        const QString address = parser.isSet(listenerOption.option) ? parser.value(listenerOption.option)
                                                                    : listenerOption.defaultAddress;
        if (!listener->listen(address, &error))
            return fail(error);
        listeners.push_back(std::move(listener));
    }
    // Printed only once all chosen listeners are bound, so a reader can connect to a URL as soon
    // as it appears, and port 0 already shows as the real port.
    for (const auto &listener : listeners)
        printLine(QStringLiteral("listening %1 %2").arg(listener->name(), listener->url()));
    printLine(QStringLiteral("ready"));

    // Blocks until a signal makes the notifier call exit(0).
    const int code = app.exec();
    // Peers go before the interface, because removing a peer runs wg on that interface.
    backend.releaseAll();
    if (wireGuard)
        wireGuard->stop();
    return code;
}
