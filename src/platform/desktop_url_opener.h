#pragma once

#include "platform/url_opener.h"

namespace corvanta {

// The desktop's handler for web addresses through QDesktopServices: the
// default browser on Windows, the XDG handler (xdg-open, or the portal inside
// a sandbox) on Linux. An application-wide handler installed with
// QDesktopServices::setUrlHandler takes precedence.
class DesktopUrlOpener final : public UrlOpener {
public:
    QCoro::Task<bool> open(QUrl url) override;
};

} // namespace corvanta
