/*
 * Presents the catalogue to QML as one flat list in which each country group is a row, followed by
 * rows for its places while it is open. The filter turns the catalogue and the search text into
 * the groups to show, and the rows are built from those. A new catalogue or search text rebuilds
 * everything inside a model reset, opening or closing a group inserts or removes just its places,
 * and favourites and latencies only refresh their own role. Open groups are remembered by country
 * code, so they survive both a new catalogue and a new search.
 */
#include "home/server_selection/location_list_model.h"

#include "core/language.h"
#include "home/server_selection/country_info.h"

namespace corvanta {

LocationListModel::LocationListModel(QObject *parent) : QAbstractListModel(parent) {
    // The countries' names are the language's: found and shown afresh.
    onLanguageChange(this, [this] {
        // A copy, because setCatalogue assigns to the very member that would otherwise be its
        // argument.
        const Catalogue catalogue = catalogue_;
        setCatalogue(catalogue);
    });
}

int LocationListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

QHash<int, QByteArray> LocationListModel::roleNames() const {
    return {{IsGroupRole, "isGroup"},
            {CodeRole, "code"},
            {TitleRole, "title"},
            {FlagSourceRole, "flagSource"},
            {ExpandedRole, "expanded"},
            {EntryCountRole, "entryCount"},
            {EntryIndexRole, "entryIndex"},
            {HostIpRole, "hostIp"},
            {FavoriteRole, "favorite"},
            {LatencyTextRole, "latencyText"}};
}

QVariant LocationListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    // A row leads to its group in two steps: row.shown indexes the filter's matches, and the
    // match's group indexes the catalogue. An entry of -1 marks the group's own row; otherwise it
    // is a catalogue index.
    const Row &row = rows_.at(index.row());
    const LocationFilter::Match &shown = shown_.at(row.shown);
    const CountryGroup &group = catalogue_.groups.at(shown.group);
    const bool isGroup = row.entry < 0;
    switch (role) {
    case IsGroupRole:
        return isGroup;
    case CodeRole:
        return group.code;
    case TitleRole:
        return isGroup ? countryGroupTitle(group.code) : catalogue_.entries.at(row.entry).hostState;
    case FlagSourceRole: {
        // Looked up once per code: a resource look-up for every row drawn
        // would cost more than the row.
        auto found = flagSources_.constFind(group.code);
        if (found == flagSources_.cend())
            found = flagSources_.insert(group.code, CountryInfo().flagSource(group.code));
        return *found;
    }
    case ExpandedRole:
        return isOpen(shown);
    case EntryCountRole:
        // Counts the places shown, not all of the country's: a group of five narrowed to two by
        // the search gives 2.
        return int(shown.entries.size());
    case EntryIndexRole:
        return row.entry;
    case HostIpRole:
        return isGroup ? QString() : catalogue_.entries.at(row.entry).hostIp;
    case FavoriteRole:
        return !isGroup && favorites_.contains(catalogue_.entries.at(row.entry).hostIp);
    case LatencyTextRole:
        // A group's figure covers all its places in the catalogue, including those the search
        // hides.
        return latencyText(isGroup ? groupLatency(shown.group) : latencies_.value(catalogue_.entries.at(row.entry).hostIp));
    default:
        return {};
    }
}

void LocationListModel::setCatalogue(const Catalogue &catalogue) {
    const int groupsBefore = groupCount();
    beginResetModel();
    catalogue_ = catalogue;
    // The filter must know the new catalogue before applyFilter runs, since the matches hold
    // indexes into it.
    filter_.setCatalogue(catalogue_);
    applyFilter();
    buildRows();
    endResetModel();
    if (groupCount() != groupsBefore)
        Q_EMIT groupCountChanged();
}

void LocationListModel::setFilterText(const QString &text) {
    if (text == filterText_)
        return;
    const int groupsBefore = groupCount();
    beginResetModel();
    filterText_ = text;
    applyFilter();
    buildRows();
    endResetModel();
    Q_EMIT filterTextChanged();
    if (groupCount() != groupsBefore)
        Q_EMIT groupCountChanged();
}

void LocationListModel::setFavorites(const QSet<QString> &favorites) {
    if (favorites == favorites_)
        return;
    favorites_ = favorites;
    // With no rows there is no valid last index to report, so the signal is left out.
    if (!rows_.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(rows_.size()) - 1), {FavoriteRole});
}

void LocationListModel::setLatencies(const QHash<QString, Latency> &latencies) {
    if (latencies == latencies_)
        return;
    latencies_ = latencies;
    if (!rows_.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(rows_.size()) - 1), {LatencyTextRole});
}

// The best latency among the group's places. Without a reachable place, the group counts as
// unreachable only if every place is: two unreachable places give Unreachable, but one unreachable
// and one not yet measured give a default Latency. An empty group gives the default too.
Latency LocationListModel::groupLatency(int group) const {
    Latency best;
    bool allUnreachable = true;
    for (int entry : catalogue_.groups.at(group).entries) {
        const Latency latency = latencies_.value(catalogue_.entries.at(entry).hostIp);
        if (latency.kind != Latency::Kind::Unreachable)
            allUnreachable = false;
        if (latency.isBetterThan(best))
            best = latency;
    }
    if (best.kind == Latency::Kind::Reachable)
        return best;
    return allUnreachable && !catalogue_.groups.at(group).entries.isEmpty() ? Latency{Latency::Kind::Unreachable, 0} : Latency{};
}

QString LocationListModel::latencyText(const Latency &latency) {
    switch (latency.kind) {
    case Latency::Kind::Reachable:
        //: The round trip to a location's server in milliseconds
        return tr("%1 ms").arg(latency.milliseconds);
    case Latency::Kind::Unreachable:
        return tr("Unreachable");
    case Latency::Kind::Unknown:
        break;
    }
    return QString();
}

// During a search a separate set decides, so groups opened by the search itself do not alter what
// the user had open before it.
bool LocationListModel::isOpen(const LocationFilter::Match &shown) const {
    const QString &code = catalogue_.groups.at(shown.group).code;
    return searching_ ? openWhileSearch_.contains(code) : expanded_.contains(code);
}

void LocationListModel::toggleGroup(int row) {
    if (row < 0 || row >= rows_.size() || rows_.at(row).entry >= 0)
        return;
    const int shownIndex = rows_.at(row).shown;
    const LocationFilter::Match &shown = shown_.at(shownIndex);
    const QString code = catalogue_.groups.at(shown.group).code;
    const bool searching = searching_;
    // Taken before the sets below change, as isOpen reads them.
    const bool open = !isOpen(shown);
    // A group shown whole keeps the user's choice beyond the search; one
    // narrowed to some places keeps it only while the search lasts.
    if (!searching || !shown.placesOnly) {
        if (open)
            expanded_.insert(code);
        else
            expanded_.remove(code);
    }
    if (searching) {
        if (open)
            openWhileSearch_.insert(code);
        else
            openWhileSearch_.remove(code);
    }
    const int count = int(shown.entries.size());
    if (!open) {
        if (count > 0) {
            // The places sit directly below their group: for a group at row 3 with two places,
            // rows 4 to 5 go.
            beginRemoveRows({}, row + 1, row + count);
            rows_.remove(row + 1, count);
            endRemoveRows();
        }
    } else if (count > 0) {
        beginInsertRows({}, row + 1, row + count);
        // The new list is the rows up to the group, its places, then the remaining rows. Those
        // keep their values, because shown and entry refer to the matches and the catalogue, not
        // to row positions.
        QList<Row> rows = rows_.first(row + 1);
        rows.reserve(rows_.size() + count);
        for (int entry : shown.entries)
            rows.append(Row{shownIndex, entry});
        rows.append(rows_.sliced(row + 1));
        rows_ = std::move(rows);
        endInsertRows();
    }
    Q_EMIT dataChanged(index(row), index(row), {ExpandedRole});
}

// Takes the group's index in the catalogue and returns its present row, or -1 when the search has
// filtered it out.
int LocationListModel::rowOfGroup(int group) const {
    for (int row = 0; row < rows_.size(); ++row) {
        if (rows_.at(row).entry < 0 && shown_.at(rows_.at(row).shown).group == group)
            return row;
    }
    return -1;
}

void LocationListModel::applyFilter() {
    shown_ = filter_.match(filterText_);
    openWhileSearch_.clear();
    // Blanks alone do not count as a search, matching the filter, which then keeps every group
    // whole.
    searching_ = !filterText_.trimmed().isEmpty();
    if (!searching_)
        return;
    for (const LocationFilter::Match &shown : std::as_const(shown_)) {
        const QString &code = catalogue_.groups.at(shown.group).code;
        // A group matched only through its places starts open so that the hits are visible; one
        // shown whole starts as the user last left it.
        if (shown.placesOnly || expanded_.contains(code))
            openWhileSearch_.insert(code);
    }
}

// Needs applyFilter to have run first, as it reads the matches and the open sets. Callers wrap
// both in a model reset.
void LocationListModel::buildRows() {
    rows_.clear();
    rows_.reserve(shown_.size());
    for (int s = 0; s < shown_.size(); ++s) {
        rows_.append(Row{s, -1});
        if (!isOpen(shown_.at(s)))
            continue;
        for (int entry : shown_.at(s).entries)
            rows_.append(Row{s, entry});
    }
}

} // namespace corvanta
