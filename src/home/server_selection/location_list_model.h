#pragma once

#include "controller/latency_meter.h"
#include "home/server_selection/catalogue.h"
#include "home/server_selection/location_filter.h"

#include <QAbstractListModel>
#include <QSet>

namespace corvanta {

// The country groups of the Locations page as one flat list for a
// virtualised view: a row per group, followed, while the group is expanded,
// by a row per location of the group. Groups start collapsed; a group keeps
// its open or closed state (by its code) when the catalogue is set again.
//
// A search text narrows the groups (see LocationFilter). A group that stays
// only through some of its places opens and shows just those places; the
// other groups that stay keep their open or closed state. Opening or closing
// a group while searching lasts until the search text changes; for a group
// that stays whole it is also kept once the search is cleared.
class LocationListModel : public QAbstractListModel {
    Q_OBJECT
    // The groups shown (all of them without a search text).
    Q_PROPERTY(int groupCount READ groupCount NOTIFY groupCountChanged)
    Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterTextChanged)
public:
    enum Role {
        IsGroupRole = Qt::UserRole + 1, // true for a country group's row, false for a location's
        CodeRole,                       // the country code as sent
        TitleRole,                      // group: its title; location: its place name
        FlagSourceRole,                 // group: the flag picture's URL, "" when none is packaged
        ExpandedRole,                   // group: whether its locations are shown
        EntryCountRole,                 // group: how many locations it shows when open
        EntryIndexRole,                 // location: its index in the catalogue
        HostIpRole,                     // location: its server address
        FavoriteRole,                   // location: whether its address is a favourite
        LatencyTextRole,                // location: "23 ms", "Unreachable"; group: its best; "" while unknown
    };

    explicit LocationListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setCatalogue(const Catalogue &catalogue);
    const Catalogue &catalogue() const { return catalogue_; }
    // The addresses whose hearts are filled.
    void setFavorites(const QSet<QString> &favorites);
    const QSet<QString> &favorites() const { return favorites_; }
    // The measured latencies by server address.
    void setLatencies(const QHash<QString, Latency> &latencies);
    // The best latency of a catalogue group (by its index).
    Latency groupLatency(int group) const;
    // What a row shows for a latency: "23 ms", "Unreachable", "" while unknown.
    static QString latencyText(const Latency &latency);

    int groupCount() const { return int(shown_.size()); }
    QString filterText() const { return filterText_; }
    void setFilterText(const QString &text);
    // Expands a collapsed group or collapses an expanded one, given the row
    // of its group row; other rows are ignored.
    Q_INVOKABLE void toggleGroup(int row);
    // The row of a group (by its index among the catalogue's groups), -1 when
    // it is not shown.
    Q_INVOKABLE int rowOfGroup(int group) const;

Q_SIGNALS:
    void groupCountChanged();
    void filterTextChanged();

private:
    struct Row {
        int shown; // index into shown_
        int entry; // -1 for the group's own row
    };
    bool isOpen(const LocationFilter::Match &shown) const;
    // The groups and places that stay for the search text; the open state of
    // the groups while searching starts afresh.
    void applyFilter();
    void buildRows();

    Catalogue catalogue_;
    LocationFilter filter_;
    QString filterText_;
    bool searching_ = false;
    QList<LocationFilter::Match> shown_;
    QSet<QString> favorites_;
    QHash<QString, Latency> latencies_;
    QSet<QString> expanded_;       // codes of the expanded groups
    QSet<QString> openWhileSearch_; // the same while a search text is set
    QList<Row> rows_;
    mutable QHash<QString, QString> flagSources_;
};

} // namespace corvanta
