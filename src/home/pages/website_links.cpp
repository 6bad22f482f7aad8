#include "home/pages/website_links.h"

#include "core/error_log.h"

namespace corvanta {

WebsiteLinks::WebsiteLinks(QString baseAddress, std::shared_ptr<UrlOpener> opener)
    : baseAddress_(std::move(baseAddress)), opener_(std::move(opener)) {}

QCoro::Task<bool> WebsiteLinks::open(QString path) const {
    const QString target = address(path);
    // The opener is shared, so the wait holds it even if this object goes.
    auto opener = opener_;
    bool opened = false;
    if (opener) {
        QCoro::Task<bool> opening = opener->open(QUrl(target));
        opened = co_await std::move(opening);
    }
    if (!opened)
        log::unhandledError(QStringLiteral("Could not launch ") + target);
    co_return opened;
}

} // namespace corvanta
