// Builds the main window on the Locations page with a small and a large
// catalogue and compares them:
//
//  - 50 entries in 10 countries, against 5,000 entries in 200 countries;
//  - time to build the page and draw its first frame, then to expand the
//    largest country group and draw again (medians over the rounds);
//  - the client's resident memory with the page built and the group open
//    (median over the rounds);
//  - a search typed key by key ("place 12") and erased again: the time the
//    filtering takes for one key stroke (a model of the catalogue without a
//    view), the list's model with the page's view attached, and that with the
//    frame drawn after it (medians over all key strokes).
//
// Each size runs in a process of its own (this program started again with
// --entries), so that one size's memory does not hide in the other's. The
// development backend serves the catalogue; nothing goes past loopback.
// Prints the figures and their ratios; asserts nothing. Options: --rounds N
// (default 7).

#include "median.h"
#include "app/app.h"
#include "app/qml_types.h"
#include "controller/server_list_controller.h"
#include "core/keys.h"
#include "home/server_selection/location_list_model.h"
#include "support/devserver.h"
#include "support/fake_tunnel_control.h"

#include <QCommandLineParser>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

#include <malloc.h>

using namespace corvanta;
using namespace corvanta::test;

namespace {

class NoCleanup : public TunnelCleanup {
public:
    QCoro::Task<ProcessResult> deleteService() override { co_return ProcessResult{}; }
    QCoro::Task<ProcessResult> removeAdapters() override { co_return ProcessResult{}; }
    QString adapterCleanupCommandText() const override { return QString(); }
};

class IdleAdapter : public AdapterStats {
public:
    QCoro::Task<QString> detectInterface() override { co_return QStringLiteral("wg_bench.tmp"); }
    QCoro::Task<TrafficTotals> readTotals(QString) override { co_return TrafficTotals{}; }
};

// Resident memory in kB, after handing freed heap back to the system, so
// that what is counted is what the client holds rather than what the
// allocator kept from earlier rounds.
qint64 residentKilobytes() {
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The demo accounts with a generated catalogue: `entries` locations spread
// over `countries` codes (the first hundred from the name table, the rest
// codes it does not hold), every eighth one in the first country so that one
// group is clearly the largest.
QByteArray catalogueData(int entries, int countries) {
    QFile defaults(QStringLiteral(CORVANTA_SOURCE_DIR "/tools/devserver/data/default.json"));
    defaults.open(QIODevice::ReadOnly);
    QJsonObject data = QJsonDocument::fromJson(defaults.readAll()).object();
    static const char *const known[] = {
        "US", "UK", "CA", "AU", "DE", "FR", "IT", "ES", "JP", "CN", "IN", "BR", "RU", "MX", "KR", "ZA", "NG", "EG", "AR", "CL",
        "CO", "SE", "NO", "FI", "DK", "NL", "BE", "CH", "AT", "PL", "PT", "GR", "IE", "CZ", "HU", "RO", "BG", "TR", "IL", "SA",
        "AE", "PK", "BD", "TH", "VN", "MY", "SG", "PH", "ID", "NZ", "KE", "GH", "TZ", "UG", "ET", "MA", "DZ", "TN", "SD", "IQ",
        "IR", "SY", "QA", "KW", "OM", "BH", "JO", "LB", "UA", "SK", "SI", "HR", "RS", "BA", "MK", "GE", "AM", "AZ", "KZ", "UZ",
        "KG", "AF", "LK", "MM", "NP", "KH", "LA", "MN", "TW", "HK", "MO", "PE", "BO", "EC", "VE", "CU", "DO", "JM", "HT", "PA"};
    QStringList codes;
    for (int i = 0; i < countries; ++i)
        codes << (i < 100 ? QString::fromLatin1(known[i]) : QStringLiteral("Q%1").arg(QChar(u'A' + (i - 100) % 26)) + QString::number((i - 100) / 26));
    QJsonArray locations;
    int next = 0; // the others take the countries in turn
    for (int i = 0; i < entries; ++i) {
        const QString code = i % 8 == 0 ? codes.first() : codes.at(next++ % countries);
        locations.append(QJsonObject{{QStringLiteral("host_ip"), QStringLiteral("10.%1.%2.%3").arg(i / 65536).arg(i / 256 % 256).arg(i % 256)},
                                     {QStringLiteral("host_name"), QStringLiteral("srv-%1.corvanta.test").arg(i)},
                                     {QStringLiteral("host_country"), code},
                                     {QStringLiteral("host_state"), QStringLiteral("Place %1").arg(i)}});
    }
    data.insert(QStringLiteral("locations"), locations);
    return QJsonDocument(data).toJson(QJsonDocument::Compact);
}

QQuickItem *findItem(QQuickItem *root, const QString &name) {
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// One size, in this process: prints "RESULT build=<ms> expand=<ms> rss=<kB>".
int measure(int entries, int countries, int rounds) {
    QTemporaryDir dir;
    const QString dataFile = dir.filePath(QStringLiteral("catalogue.json"));
    {
        QFile file(dataFile);
        file.open(QIODevice::WriteOnly);
        file.write(catalogueData(entries, countries));
    }
    DevServer server;
    DevServer::Options options;
    options.dataFile = dataFile;
    if (!server.start(options)) {
        std::printf("locations_bench: the development backend did not start\n");
        return 1;
    }

    Platform platform;
    platform.makeTunnelControl = [] { return std::make_unique<FakeTunnelControl>(); };
    platform.makeTunnelCleanup = [](TunnelControl &) { return std::unique_ptr<TunnelCleanup>(new NoCleanup); };
    platform.makeAdapterStats = [] { return std::unique_ptr<AdapterStats>(new IdleAdapter); };
    platform.backendBaseAddress = server.backendUrl();
    platform.websiteBaseAddress = server.websiteUrl();
    platform.geoIpServiceAddress = server.geoIpUrl();
    platform.ipEchoServiceAddress = server.echoUrl();
    App app(std::move(platform));
    QCoro::waitFor(app.init(dir.filePath(QStringLiteral("preferences.json"))));
    registerQmlTypes(app);
    QCoro::waitFor(app.stores().secrets->set(keys::token, server.login()));
    QCoro::waitFor(app.stores().preferences->setString(keys::email, DevServer::demoEmail()));
    QCoro::waitFor(app.stores().preferences->setString(keys::isFirstTimeLoaded, QStringLiteral("yes")));
    // Built signed in, the controller starts the fetch itself.
    auto serverList = app.controllers().find<ServerListController>();
    (void)QTest::qWaitFor([&] { return !serverList->isLoading(); }, 20000);
    if (!serverList->hasLocations())
        QCoro::waitFor(serverList->getServerList());
    if (!serverList->hasLocations() || serverList->locations()->toArray().size() != entries) {
        std::printf("locations_bench: the catalogue did not load\n");
        return 1;
    }

    QQmlApplicationEngine engine;
    QList<double> builds, expands, residents, filters, strokes;
    // Each text the search field holds while "place 12" is typed and erased.
    const QString typed = QStringLiteral("place 12");
    QStringList searches;
    for (int i = 1; i <= typed.size(); ++i)
        searches << typed.left(i);
    for (int i = typed.size() - 1; i >= 0; --i)
        searches << typed.left(i);
    // The first round compiles the QML and fills caches: not counted.
    for (int round = 0; round <= rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        engine.load(QUrl(QStringLiteral("qrc:/qml/Main.qml")));
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constLast());
        QQuickItem *groups = nullptr;
        const auto pageReady = [&] {
            auto *stack = window->findChild<QQuickItem *>(QStringLiteral("screenStack"));
            QQuickItem *screen = stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
            QQuickItem *area = findItem(screen, QStringLiteral("pageArea"));
            groups = findItem(area, QStringLiteral("countryGroups"));
            return groups && groups->isVisible() && groups->property("count").toInt() > 0;
        };
        if (!QTest::qWaitFor(pageReady, 20000)) {
            std::printf("locations_bench: the page did not show the catalogue\n");
            return 1;
        }
        window->grabWindow();
        const double build = timer.nsecsElapsed() / 1e6;

        auto *model = groups->property("model").value<QAbstractItemModel *>();
        int largest = 0;
        int largestCount = -1;
        for (int row = 0; row < model->rowCount(); ++row) {
            const int count = model->index(row, 0).data(Qt::UserRole + 6).toInt();
            if (count > largestCount) {
                largestCount = count;
                largest = row;
            }
        }
        const int rowsBefore = model->rowCount();
        timer.restart();
        QMetaObject::invokeMethod(model, "toggleGroup", Q_ARG(int, largest));
        window->grabWindow();
        const double expand = timer.nsecsElapsed() / 1e6;
        if (model->rowCount() != rowsBefore + largestCount) {
            std::printf("locations_bench: the largest group did not open\n");
            return 1;
        }
        if (round > 0) {
            builds << build;
            expands << expand;
            // With the page built and the group open.
            QTest::qWait(50);
            residents << double(residentKilobytes());
        }
        // What the search field does at each key stroke.
        for (const QString &search : std::as_const(searches)) {
            timer.restart();
            const bool set = model->setProperty("filterText", search);
            const double filter = timer.nsecsElapsed() / 1e6;
            if (!set || model->property("filterText").toString() != search) {
                std::printf("locations_bench: the search text was not taken\n");
                return 1;
            }
            window->grabWindow();
            const double stroke = timer.nsecsElapsed() / 1e6;
            if (search == typed && (model->rowCount() == 0 || model->rowCount() == rowsBefore + largestCount)) {
                std::printf("locations_bench: the search did not narrow the list\n");
                return 1;
            }
            if (round > 0) {
                filters << filter;
                strokes << stroke;
            }
        }
        if (model->rowCount() != rowsBefore + largestCount) {
            std::printf("locations_bench: the search did not give the whole catalogue back\n");
            return 1;
        }
        if (round == rounds) {
            // The same key strokes on a model of the catalogue with no view
            // attached: the filtering alone.
            LocationListModel alone;
            alone.setCatalogue(Catalogue::fromLocations(*serverList->locations()));
            QList<double> alones;
            for (int again = 0; again < rounds; ++again) {
                for (const QString &search : std::as_const(searches)) {
                    timer.restart();
                    alone.setFilterText(search);
                    alones << timer.nsecsElapsed() / 1e6;
                }
            }
            std::printf("RESULT build=%.3f expand=%.3f rss=%.0f filter=%.3f stroke=%.3f alone=%.3f groups=%d largest=%d\n",
                        median(builds), median(expands), median(residents), median(filters), median(strokes), median(alones),
                        model->rowCount() - largestCount, largestCount);
            std::fflush(stdout);
        }
        delete window;
        QTest::qWait(20);
    }
    return 0;
}

struct Figures {
    double build = 0, expand = 0, filter = 0, stroke = 0, alone = 0;
    qint64 rss = 0;
    QString line;
};

std::optional<Figures> runChild(int entries, int countries, int rounds) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--entries"), QString::number(entries), QStringLiteral("--countries"), QString::number(countries),
                 QStringLiteral("--rounds"), QString::number(rounds)});
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        std::printf("%s", child.readAllStandardOutput().constData());
        return std::nullopt;
    }
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("RESULT "))
            continue;
        Figures figures;
        figures.line = QString::fromUtf8(line.mid(7));
        for (const QByteArray &pair : line.mid(7).split(' ')) {
            const QList<QByteArray> parts = pair.split('=');
            if (parts.value(0) == "build")
                figures.build = parts.value(1).toDouble();
            else if (parts.value(0) == "expand")
                figures.expand = parts.value(1).toDouble();
            else if (parts.value(0) == "filter")
                figures.filter = parts.value(1).toDouble();
            else if (parts.value(0) == "stroke")
                figures.stroke = parts.value(1).toDouble();
            else if (parts.value(0) == "alone")
                figures.alone = parts.value(1).toDouble();
            else if (parts.value(0) == "rss")
                figures.rss = parts.value(1).toLongLong();
        }
        return figures;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
        qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption entriesOption(QStringLiteral("entries"), QStringLiteral("Measure one size in this process."), QStringLiteral("n"));
    const QCommandLineOption countriesOption(QStringLiteral("countries"), QStringLiteral("Countries of that size."), QStringLiteral("n"), QStringLiteral("10"));
    const QCommandLineOption roundsOption(QStringLiteral("rounds"), QStringLiteral("Measured rounds per size."), QStringLiteral("n"), QStringLiteral("7"));
    parser.addOptions({entriesOption, countriesOption, roundsOption});
    parser.addHelpOption();
    parser.process(application);
    const int rounds = qMax(1, parser.value(roundsOption).toInt());
    if (parser.isSet(entriesOption))
        return measure(parser.value(entriesOption).toInt(), parser.value(countriesOption).toInt(), rounds);

    const auto small = runChild(50, 10, rounds);
    const auto large = runChild(5000, 200, rounds);
    if (!small || !large) {
        std::printf("locations_bench: a measurement failed\n");
        return 1;
    }
    std::printf("50 entries, 10 countries:     %s\n", qPrintable(small->line));
    std::printf("5000 entries, 200 countries:  %s\n", qPrintable(large->line));
    std::printf("ratio 5000/50: build %.2fx, expand largest group %.2fx, resident memory %.3fx\n", large->build / small->build,
                large->expand / small->expand, double(large->rss) / double(small->rss));
    std::printf("search key stroke over 5000 entries (median): filtering alone %.3f ms; with the list's view %.3f ms, and the "
                "frame drawn %.3f ms\n",
                large->alone, large->filter, large->stroke);
    return 0;
}
