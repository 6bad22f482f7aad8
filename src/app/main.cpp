#include "app/app.h"
#include "app/qml_types.h"
#include "platform/platform_factory.h"

#include <QCoroTask>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

using namespace corvanta;

int main(int argc, char *argv[]) {
    // 1.-2. The toolkit and the window system.
    QGuiApplication application(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Corvanta"));
    QGuiApplication::setApplicationName(QStringLiteral("CorvantaVPN"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    // 3. Registries and stores.
    App app(makePlatform());
    QCoro::waitFor(app.init(PreferenceStore::defaultFilePath()));

    registerQmlTypes(app);
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/qml/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;

    // 4.-5. Fixed size: minimum and maximum are the same.
    if (auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst())) {
        window->setMinimumSize(QSize(900, 600));
        window->setMaximumSize(QSize(900, 600));
    }
    // 6.
    return application.exec();
}
