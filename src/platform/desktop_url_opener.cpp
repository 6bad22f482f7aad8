#include "platform/desktop_url_opener.h"

#include <QDesktopServices>

namespace corvanta {

QCoro::Task<bool> DesktopUrlOpener::open(QUrl url) {
    // Hands the address over and reports whether the desktop took it; the
    // browser itself starts on its own.
    co_return QDesktopServices::openUrl(url);
}

} // namespace corvanta
