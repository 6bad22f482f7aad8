// How the window is drawn: the software renderer where the only OpenGL is a
// software rasteriser, the default drawing elsewhere, the user's own choice
// always.
#include "app/scene_graph.h"

#include <QtTest>

using namespace corvanta;

// Checks the decision as a table over plain values, so no real display or graphics card is
// involved. The user's choice comes first, then the platform, then the hardware signs.
class TestSceneGraph : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void choice_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("userChose");
        QTest::addColumn<bool>("renderNode");
        QTest::addColumn<bool>("directRendering");
        QTest::addColumn<bool>("software");
        QTest::newRow("X with a GPU") << "xcb" << false << true << true << false;
        // X needs both signs: a render node and direct rendering. Losing either one selects
        // software.
        QTest::newRow("X without a render node") << "xcb" << false << false << true << true;
        QTest::newRow("virtual X server on a machine with a GPU") << "xcb" << false << true << false << true;
        QTest::newRow("virtual X server, no GPU") << "xcb" << false << false << false << true;
        // Direct rendering is false here and the default drawing still stays, because on Wayland
        // the render node alone decides.
        QTest::newRow("Wayland with a GPU") << "wayland" << false << true << false << false;
        // The longer platform name has to be treated as Wayland too.
        QTest::newRow("Wayland without a render node") << "wayland-egl" << false << false << false << true;
        // Same inputs as the virtual X server without a GPU, except for the user's choice, which
        // turns the result around.
        QTest::newRow("the user's choice stands") << "xcb" << true << false << false << false;
        QTest::newRow("offscreen keeps Qt's choice") << "offscreen" << false << false << false << false;
        QTest::newRow("Windows keeps Qt's choice") << "windows" << false << false << false << false;
    }

    void choice() {
        QFETCH(QString, platform);
        QFETCH(bool, userChose);
        QFETCH(bool, renderNode);
        QFETCH(bool, directRendering);
        QFETCH(bool, software);
        GraphicsEnvironment environment;
        environment.platformName = platform;
        environment.userChoseBackend = userChose;
        environment.hasRenderNode = renderNode;
        environment.xServerHasDirectRendering = directRendering;
        QCOMPARE(prefersSoftwareRenderer(environment), software);
    }
};

QTEST_MAIN(TestSceneGraph)
#include "test_scene_graph.moc"
