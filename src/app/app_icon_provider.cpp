/*
 * Decodes the requested id, looks the icon up and draws it at the wanted size; an unknown icon
 * yields a null image.
 */
#include "app/app_icon_provider.h"

#include "platform/desktop_entries.h"

#include <QUrl>

namespace corvanta {

QImage AppIconProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize) {
    const QString name = QUrl::fromPercentEncoding(id.toUtf8());
    const QIcon icon = desktopAppIcon(name);
    // Width and height fall back separately: a request of 48 by 0 draws at 48 by 32.
    const QSize wanted(requestedSize.width() > 0 ? requestedSize.width() : kDefaultSize,
                       requestedSize.height() > 0 ? requestedSize.height() : kDefaultSize);
    const QImage image = icon.isNull() ? QImage() : icon.pixmap(wanted).toImage();
    if (size)
        *size = image.size();
    return image;
}

} // namespace corvanta
