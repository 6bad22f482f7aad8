#pragma once

#include <QObject>
#include <QString>

namespace corvanta {

// The country-name table and the flag pictures, for QML.
class CountryInfo : public QObject {
    Q_OBJECT
public:
    explicit CountryInfo(QObject *parent = nullptr);

    // The English name for a code (exact match), or an empty text when the
    // table does not hold it; the caller picks its own fallback.
    Q_INVOKABLE QString name(const QString &code) const;

    // The URL of the code's flag picture ("qrc:/assets/flags/gb.png"), or an
    // empty text when no such picture is packaged, so that QML draws its
    // placeholder instead.
    Q_INVOKABLE QString flagSource(const QString &code) const;
};

} // namespace corvanta
