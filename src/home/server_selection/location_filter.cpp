/*
 * Narrows a catalogue's country groups to those containing a typed text. The catalogue's names are
 * folded once when it is set; matching folds the typed text the same way and looks for it as a
 * substring. Results carry indexes into the catalogue last set, so they must be renewed after
 * another one is set.
 */
#include "home/server_selection/location_filter.h"

namespace corvanta {
namespace {

// Takes a whole code point because marks also exist beyond the basic plane; fold therefore joins a
// surrogate pair before asking.
bool isCombiningMark(char32_t codePoint) {
    switch (QChar::category(codePoint)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

} // namespace

QString LocationFilter::fold(const QString &text) {
    // Decomposition must come first: it splits "ã" into "a" and a separate tilde, which the loop
    // can then drop.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString kept;
    kept.reserve(decomposed.size());
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        const QChar c = decomposed.at(i);
        // A character beyond the basic plane is a pair of code units.
        if (c.isHighSurrogate() && i + 1 < decomposed.size() && decomposed.at(i + 1).isLowSurrogate()) {
            const QChar low = decomposed.at(i + 1);
            ++i;
            if (!isCombiningMark(QChar::surrogateToUcs4(c, low)))
                kept.append(c).append(low);
            continue;
        }
        if (!isCombiningMark(c.unicode()))
            kept.append(c);
    }
    return kept.toCaseFolded();
}

void LocationFilter::setCatalogue(const Catalogue &catalogue) {
    groups_.clear();
    groups_.reserve(catalogue.groups.size());
    for (const CountryGroup &group : catalogue.groups) {
        FoldedGroup folded{fold(countryGroupTitle(group.code)), fold(group.code), group.entries, {}};
        folded.places.reserve(group.entries.size());
        for (int entry : group.entries)
            folded.places.append(fold(catalogue.entries.at(entry).hostState));
        groups_.append(std::move(folded));
    }
}

QList<LocationFilter::Match> LocationFilter::match(const QString &text) const {
    const QString wanted = fold(text.trimmed());
    QList<Match> matches;
    matches.reserve(groups_.size());
    for (int g = 0; g < groups_.size(); ++g) {
        const FoldedGroup &group = groups_.at(g);
        if (wanted.isEmpty() || group.title.contains(wanted) || group.code.contains(wanted)) {
            matches.append(Match{g, false, group.entries});
            continue;
        }
        // Reached only when neither title nor code matched. With places "paris" and "lyon" at
        // entries 4 and 5, "par" yields entries {4} and placesOnly set.
        QList<int> places;
        for (int i = 0; i < group.places.size(); ++i) {
            if (group.places.at(i).contains(wanted))
                places.append(group.entries.at(i));
        }
        if (!places.isEmpty())
            matches.append(Match{g, true, std::move(places)});
    }
    return matches;
}

} // namespace corvanta
