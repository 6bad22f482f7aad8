#pragma once

#include <QString>

namespace corvanta {

// How the window is drawn. Where the only OpenGL on offer is a software
// rasteriser (no GPU render node, or an X server without direct rendering,
// such as a virtual or remote display), Qt Quick's own software renderer is
// much cheaper: it repaints only what changed (the clock, not the whole
// window, once a second), starts without compiling shaders and loads no GL
// driver. Elsewhere the default, hardware-accelerated drawing stays.
struct GraphicsEnvironment {
    QString platformName;       // the Qt platform plugin: "xcb", "wayland", "offscreen", ...
    bool userChoseBackend = false; // QT_QUICK_BACKEND or QSG_RHI_BACKEND set
    bool hasRenderNode = false;    // a DRM render node (/dev/dri/renderD*) exists
    bool xServerHasDirectRendering = false; // the X server offers DRI3 or DRI2
};

// Whether the software renderer should be used in `environment`.
bool prefersSoftwareRenderer(const GraphicsEnvironment &environment);

// The environment of this process; needs the application object.
GraphicsEnvironment currentGraphicsEnvironment();

// Chooses the renderer for every window made from now on; call after the
// application object is made and before the first window. Says what it chose
// in the debug log.
void chooseSceneGraphRenderer();

} // namespace corvanta
