#pragma once

#include "platform/url_opener.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace corvanta {

// Opens pages of the product's web site in the user's browser.
class WebsiteLinks {
public:
    // `baseAddress`: the scheme and host of the site. A null opener refuses
    // every address.
    WebsiteLinks(QString baseAddress, std::shared_ptr<UrlOpener> opener);

    // The site's base address followed by `path`, handed to the desktop's
    // handler; completes with its answer. A refusal goes to the error log as
    // "Could not launch <address>" and nothing is shown.
    QCoro::Task<bool> open(QString path) const;

    QString address(const QString &path) const { return baseAddress_ + path; }

private:
    QString baseAddress_;
    std::shared_ptr<UrlOpener> opener_;
};

} // namespace corvanta
