/*
 * Supplies the version text from the CORVANTA_VERSION macro, which must expand to a string
 * literal.
 */
#include "app/desktop.h"

namespace corvanta::desktop {

QString version() {
    return QStringLiteral(CORVANTA_VERSION);
}

} // namespace corvanta::desktop
