#pragma once

#include <QObject>

namespace corvanta {

// How a fresh main screen replaces the screens shown.
namespace screen {
Q_NAMESPACE
enum class Transition { SlideFromLeft, Fade };
Q_ENUM_NS(Transition)
} // namespace screen

using ScreenTransition = screen::Transition;

} // namespace corvanta
