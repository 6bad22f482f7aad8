// The yardstick startup_bench measures the client against: a Qt Quick
// Controls window in the Material style, 900 by 600, with nothing in it.

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

int main(int argc, char *argv[]) {
    QGuiApplication application(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\n"
                    "import QtQuick.Controls\n"
                    "ApplicationWindow { width: 900; height: 600; visible: true }\n");
    if (engine.rootObjects().isEmpty())
        return 1;
    return application.exec();
}
