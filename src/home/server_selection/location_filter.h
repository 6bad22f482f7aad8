#pragma once

#include "home/server_selection/catalogue.h"

#include <QList>
#include <QString>

namespace corvanta {

// Which country groups of the catalogue stay for a search text, and which of
// their places they show. A group stays when its title (the country name),
// its code or the name of one of its places contains the text; comparison
// ignores letter case and accents. The folded forms of every name are made
// once per catalogue, so that a key stroke only compares.
class LocationFilter {
public:
    struct Match {
        int group = 0;             // index among the catalogue's groups
        // Matched through some of its places only: the group opens and shows
        // just those places. Otherwise it shows all of its places.
        bool placesOnly = false;
        QList<int> entries;        // the entries shown under it (catalogue indexes)

        friend bool operator==(const Match &, const Match &) = default;
    };

    LocationFilter() = default;
    explicit LocationFilter(const Catalogue &catalogue) { setCatalogue(catalogue); }
    void setCatalogue(const Catalogue &catalogue);

    // The groups that stay for `text`, in catalogue order. A text that is
    // empty or only blanks keeps every group whole.
    QList<Match> match(const QString &text) const;

    // The form names are compared in: compatibility-decomposed, combining
    // marks dropped, case-folded ("São" and "SAO" both give "sao").
    static QString fold(const QString &text);

private:
    struct FoldedGroup {
        QString title;
        QString code;
        QList<int> entries;
        QList<QString> places; // folded, in the order of `entries`
    };
    QList<FoldedGroup> groups_;
};

} // namespace corvanta
