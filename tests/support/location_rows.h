#pragma once

#include "home/server_selection/location_list_model.h"

#include <QStringList>

namespace corvanta::test {

// The rows of the Locations page's list as "group:<title>" or
// "location:<place>", with "+" after an open group when `markOpen`.
inline QStringList locationRows(const QAbstractItemModel &model, bool markOpen = false) {
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        const bool group = index.data(LocationListModel::IsGroupRole).toBool();
        const bool open = markOpen && group && index.data(LocationListModel::ExpandedRole).toBool();
        texts << (group ? QStringLiteral("group:") : QStringLiteral("location:"))
                     + index.data(LocationListModel::TitleRole).toString() + (open ? QStringLiteral("+") : QString());
    }
    return texts;
}

} // namespace corvanta::test
