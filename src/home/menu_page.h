#pragma once

#include <QObject>

namespace corvanta {

// The pages of the main screen that the side menu chooses between. The
// menu's entries name them "Location", "Profile", "Setting" and "Get Help".
namespace menu {
Q_NAMESPACE
enum class Page { Location, Profile, Settings, Help };
Q_ENUM_NS(Page)
} // namespace menu

using MenuPage = menu::Page;

} // namespace corvanta
