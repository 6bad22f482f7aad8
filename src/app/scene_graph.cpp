/*
 * Decides once, before the first window, whether Qt Quick draws in software. The process's
 * environment is gathered into a plain struct, a function without side effects judges it, and the
 * result is applied to Qt; the split lets the rule be tried with made-up environments.
 */
#include "app/scene_graph.h"

#include "core/log.h"

#include <QDir>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QQuickWindow>

#if defined(Q_OS_LINUX)
#include <xcb/xcb.h>
#endif

namespace corvanta {
namespace {

#if defined(Q_OS_LINUX)
bool xServerHasExtension(xcb_connection_t *connection, const char *name) {
    xcb_query_extension_cookie_t cookie = xcb_query_extension(connection, uint16_t(qstrlen(name)), name);
    xcb_query_extension_reply_t *reply = xcb_query_extension_reply(connection, cookie, nullptr);
    // A failed query leaves a null reply, which counts as the extension being absent.
    const bool present = reply && reply->present;
    // xcb allocates the reply and leaves it to the caller to free.
    free(reply);
    return present;
}
#endif

} // namespace

bool prefersSoftwareRenderer(const GraphicsEnvironment &environment) {
    if (environment.userChoseBackend)
        return false;
    // X11 needs both: a render node without DRI3 or DRI2, as on a remote display, still gives
    // software.
    if (environment.platformName == QLatin1String("xcb"))
        return !environment.hasRenderNode || !environment.xServerHasDirectRendering;
    if (environment.platformName.startsWith(QLatin1String("wayland")))
        return !environment.hasRenderNode;
    // Other platforms (Windows, offscreen, ...) keep Qt's own choice.
    return false;
}

GraphicsEnvironment currentGraphicsEnvironment() {
    GraphicsEnvironment environment;
    environment.platformName = QGuiApplication::platformName();
    environment.userChoseBackend = qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND");
#if defined(Q_OS_LINUX)
    // Device nodes are listed only with QDir::System; without it the result would be empty on
    // every machine.
    environment.hasRenderNode =
        !QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System).isEmpty();
    // Elsewhere the flag stays false, which does no harm on Wayland because the decision there
    // does not read it.
    if (environment.platformName == QLatin1String("xcb")) {
        if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->connection())
            environment.xServerHasDirectRendering =
                xServerHasExtension(x11->connection(), "DRI3") || xServerHasExtension(x11->connection(), "DRI2");
    }
#endif
    return environment;
}

void chooseSceneGraphRenderer() {
    const GraphicsEnvironment environment = currentGraphicsEnvironment();
    // Keeping the default leaves Qt's setting untouched and logs nothing.
    if (!prefersSoftwareRenderer(environment))
        return;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    log::debug(QStringLiteral("No hardware-accelerated drawing here (render node: %1, direct rendering: %2); "
                              "the window uses the software renderer")
                   .arg(environment.hasRenderNode ? QStringLiteral("yes") : QStringLiteral("no"),
                        environment.xServerHasDirectRendering ? QStringLiteral("yes") : QStringLiteral("no")));
}

} // namespace corvanta
