#pragma once

#include <QQuickImageProvider>

namespace corvanta {

// "image://appicon/<icon>": an installed application's icon, by the name its
// desktop entry gives (percent-encoded): a theme icon, or an absolute path to
// a picture. The QML side asks only for icons that are there (see
// BypassAppsSettings) and shows a placeholder for the others.
class AppIconProvider : public QQuickImageProvider {
public:
    static inline const QString kName = QStringLiteral("appicon");
    // The size drawn when the image asks for none.
    static constexpr int kDefaultSize = 32;

    AppIconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

} // namespace corvanta
