#include "home/server_selection/location_list_model.h"

#include "home/server_selection/country_info.h"

namespace corvanta {

LocationListModel::LocationListModel(QObject *parent) : QAbstractListModel(parent) {}

int LocationListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

QHash<int, QByteArray> LocationListModel::roleNames() const {
    return {{KindRole, "kind"},
            {CodeRole, "code"},
            {TitleRole, "title"},
            {FlagSourceRole, "flagSource"},
            {ExpandedRole, "expanded"},
            {EntryCountRole, "entryCount"},
            {EntryIndexRole, "entryIndex"},
            {HostIpRole, "hostIp"},
            {FavoriteRole, "favorite"}};
}

QVariant LocationListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const Row &row = rows_.at(index.row());
    const CountryGroup &group = catalogue_.groups.at(row.group);
    const bool isGroup = row.entry < 0;
    switch (role) {
    case KindRole:
        return isGroup ? QStringLiteral("group") : QStringLiteral("location");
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
        return expanded_.contains(group.code);
    case EntryCountRole:
        return int(group.entries.size());
    case EntryIndexRole:
        return row.entry;
    case HostIpRole:
        return isGroup ? QString() : catalogue_.entries.at(row.entry).hostIp;
    case FavoriteRole:
        return !isGroup && favorites_.contains(catalogue_.entries.at(row.entry).hostIp);
    default:
        return {};
    }
}

void LocationListModel::setCatalogue(const Catalogue &catalogue) {
    const int groupsBefore = groupCount();
    beginResetModel();
    catalogue_ = catalogue;
    buildRows();
    endResetModel();
    if (groupCount() != groupsBefore)
        Q_EMIT groupCountChanged();
}

void LocationListModel::setFavorites(const QSet<QString> &favorites) {
    if (favorites == favorites_)
        return;
    favorites_ = favorites;
    if (!rows_.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(rows_.size()) - 1), {FavoriteRole});
}

void LocationListModel::toggleGroup(int row) {
    if (row < 0 || row >= rows_.size() || rows_.at(row).entry >= 0)
        return;
    const int groupIndex = rows_.at(row).group;
    const CountryGroup &group = catalogue_.groups.at(groupIndex);
    const int count = int(group.entries.size());
    if (expanded_.remove(group.code)) {
        if (count > 0) {
            beginRemoveRows({}, row + 1, row + count);
            rows_.remove(row + 1, count);
            endRemoveRows();
        }
    } else {
        expanded_.insert(group.code);
        if (count > 0) {
            beginInsertRows({}, row + 1, row + count);
            QList<Row> rows = rows_.first(row + 1);
            rows.reserve(rows_.size() + count);
            for (int entry : group.entries)
                rows.append(Row{groupIndex, entry});
            rows.append(rows_.sliced(row + 1));
            rows_ = std::move(rows);
            endInsertRows();
        }
    }
    Q_EMIT dataChanged(index(row), index(row), {ExpandedRole});
}

int LocationListModel::rowOfGroup(int group) const {
    for (int row = 0; row < rows_.size(); ++row) {
        if (rows_.at(row).entry < 0 && rows_.at(row).group == group)
            return row;
    }
    return -1;
}

void LocationListModel::buildRows() {
    rows_.clear();
    rows_.reserve(catalogue_.groups.size());
    for (int g = 0; g < catalogue_.groups.size(); ++g) {
        rows_.append(Row{g, -1});
        if (!expanded_.contains(catalogue_.groups.at(g).code))
            continue;
        for (int entry : catalogue_.groups.at(g).entries)
            rows_.append(Row{g, entry});
    }
}

} // namespace corvanta
