#pragma once

#include <QString>

// How the client presents itself to the desktop: names, the identifier that
// ties the window, the desktop entry, the icon and the metadata together.
namespace corvanta::desktop {

inline const QString kProgramName = QStringLiteral("corvanta");
inline const QString kDisplayName = QStringLiteral("Corvanta VPN");
// The desktop entry's name without ".desktop", the icon's name and the
// metadata's component id.
inline const QString kDesktopId = QStringLiteral("com.corvanta.corvantavpn");
// The window icon compiled in, for when the installed icon theme lacks it.
inline const QString kBuiltInIcon = QStringLiteral(":/assets/icons/hicolor/256x256/apps/com.corvanta.corvantavpn.png");

// The version the build was made from, as in "0.1.0".
QString version();

} // namespace corvanta::desktop
