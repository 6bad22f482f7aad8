#pragma once

#include <QImage>

namespace artwork {

// The client's own pictures, drawn in code. Each is sized for the place the
// window shows it in, at twice the logical size where it is shown large.

// Backdrop for the whole window: deep navy to indigo with soft glows. Made
// at half the 900 by 600 window and stretched to it: nothing in it is
// sharper than a pixel pair, and it is the largest picture the window holds
// in memory (a quarter of the 2 MB it takes at full size).
QImage backdrop(QSize size = QSize(450, 300));

// Dotted world map, about twice as wide as high, light dots on transparency.
QImage dottedWorldMap();

// The map's size in the window: 780 logical pixels wide (the window's
// width less its margins), the height following the drawing's proportions.
QSize mapDrawnSize(QSize drawing);

// Shield logo with a keyhole, 256 by 256 on transparency.
QImage shieldLogo();

// Glowing ring with a clear centre, 360 by 360 on transparency.
QImage glowRing();

// The application icon: the shield on a rounded navy tile, `size` by `size`.
QImage appIcon(int size);

// The tray pictures, `size` by `size` on transparency: the shield in colour
// with a green dot while connected, the shield in grey without it otherwise,
// so that the two differ in shape as well as in colour.
QImage trayIcon(bool connected, int size);
// The tray picture while the kill switch blocks traffic without a tunnel:
// the grey shield with a red bar across a corner.
QImage trayIconBlocked(int size);

} // namespace artwork
