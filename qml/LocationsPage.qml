import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import "Theme.js" as Theme

// The Locations page: the login form while no account is signed in, a
// spinner until the catalogue has arrived, then the favourites strip, the
// heading and the country groups, scrolling together. The groups are one
// virtualised list: only the rows in view are built.
Item {
    id: page

    property var screenState
    readonly property var pageState: screenState ? screenState.locationsPage : null
    readonly property string mode: pageState ? pageState.mode : "loading"

    objectName: "locationsPage"

    // The first-run step waits until the catalogue is on screen: the page
    // area of the wide layout, or the open drawer of the narrow one.
    onVisibleChanged: reportShown()
    onPageStateChanged: reportShown()
    Component.onCompleted: reportShown()
    Component.onDestruction: if (pageState) pageState.setViewShown(page, false)
    function reportShown() {
        if (pageState)
            pageState.setViewShown(page, visible)
    }

    // Moves keyboard focus to the nearest control outside the page, after
    // it or before it, following the window's own order.
    function leave(from, forward) {
        let item = from
        for (let steps = 0; item && steps < 1000; ++steps) {
            item = item.nextItemInFocusChain(forward)
            if (!item || item === from)
                return
            if (!isInside(item)) {
                item.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                return
            }
        }
    }
    function isInside(item) {
        for (let parent = item; parent; parent = parent.parent) {
            if (parent === page)
                return true
        }
        return false
    }

    PanelFrame {
        anchors.fill: parent

        Loader {
            objectName: "locationsLogin"
            active: page.mode === "login"
            anchors.fill: parent
            sourceComponent: Flickable {
                contentHeight: loginForm.height
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                LoginForm {
                    id: loginForm
                    x: 16
                    width: parent.width - 32
                    height: page.Window.height - 35
                    screenState: page.screenState
                    variant: "location"
                }
            }
        }

        Item {
            objectName: "locationsSpinner"
            visible: page.mode === "loading"
            anchors.centerIn: parent
            width: 25
            height: 25
            Accessible.ignored: !visible
            Accessible.role: Accessible.Indicator
            Accessible.name: "Loading locations"
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.color: Theme.spinnerTrack
                border.width: 3
            }
            Spinner {
                anchors.fill: parent
                color: Theme.accent
            }
        }

        ListView {
            id: groupList
            objectName: "countryGroups"
            visible: page.mode === "catalogue"
            anchors.fill: parent
            anchors.margins: 12
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: page.pageState ? page.pageState.groups : null
            // A few rows beyond the visible ones keep scrolling smooth.
            cacheBuffer: 200
            ScrollBar.vertical: ScrollBar {}

            header: Column {
                width: groupList.width

                // The list keeps its first row in place when the header
                // grows or shrinks (a first favourite, the last one gone),
                // which would push the header out of view: a list shown from
                // the top stays at the top. The header starts at minus its
                // height, so the top was at minus its former height.
                // Not while the header is still being made: the list would
                // lay itself out and ask for a second header meanwhile.
                property real lastHeight: 0
                property bool made: false
                Component.onCompleted: made = true
                onHeightChanged: {
                    if (made && groupList.contentY <= -lastHeight + 1)
                        groupList.positionViewAtBeginning()
                    lastHeight = height
                }

                // The favourites: heading and strip, only for an account with favourites.
                Column {
                    id: favoritesBlock
                    objectName: "favoritesBlock"
                    visible: page.pageState ? page.pageState.favoritesShown : false
                    width: parent.width
                    height: visible ? implicitHeight : 0

                    Item { width: 1; height: 12 }
                    Text {
                        objectName: "favoritesHeading"
                        Accessible.role: Accessible.Heading
                        Accessible.name: "Favorites"
                        text: Theme.spaced("FAVORITES")
                        color: Theme.accent
                        font.pixelSize: 12
                    }
                    Item { width: 1; height: 12 }
                    ListView {
                        id: strip
                        objectName: "favoritesStrip"
                        width: parent.width
                        height: 70
                        orientation: ListView.Horizontal
                        clip: true
                        spacing: 12
                        boundsBehavior: Flickable.StopAtBounds
                        model: page.pageState ? page.pageState.favoriteCards : []
                        delegate: FavoriteCard {
                            id: favoriteCard
                            required property var modelData
                            required property int index
                            objectName: "favoriteCard:" + modelData.entryIndex
                            hostState: modelData.hostState
                            flagSource: modelData.flagSource
                            labelPixelSize: modelData.labelPixelSize
                            onClicked: page.pageState.selectLocation(modelData.entryIndex)
                            Keys.onTabPressed: event => {
                                if (index + 1 < strip.count)
                                    strip.focusCard(index + 1, Qt.TabFocusReason)
                                else
                                    groupList.focusRow(0, true)
                            }
                            Keys.onBacktabPressed: event => {
                                if (index > 0)
                                    strip.focusCard(index - 1, Qt.BacktabFocusReason)
                                else
                                    page.leave(favoriteCard, false)
                            }
                        }
                        function focusCard(i, reason) {
                            positionViewAtIndex(i, ListView.Contain)
                            const card = itemAtIndex(i)
                            if (card)
                                card.forceActiveFocus(reason)
                        }
                    }
                    Item { width: 1; height: 16 }
                }

                Text {
                    objectName: "pageHeading"
                    Accessible.role: Accessible.Heading
                    Accessible.name: "Locations"
                    text: Theme.spaced("LOCATIONS")
                    color: Theme.accent
                    font.pixelSize: 12
                }
                Item { width: 1; height: 8 }

                function focusLastCard() {
                    if (!favoritesBlock.visible || strip.count === 0)
                        return false
                    strip.focusCard(strip.count - 1, Qt.BacktabFocusReason)
                    return true
                }
            }

            delegate: LocationListRow {
                onClicked: {
                    if (isGroup)
                        groupList.model.toggleGroup(index)
                    else
                        page.pageState.selectLocation(entryIndex)
                }
                onHeartClicked: page.pageState.toggleFavorite(entryIndex)
                onTabbedOut: forward => groupList.focusRow(forward ? index + 1 : index - 1, forward)
            }

            // Moves keyboard focus to a row, scrolling it into view first:
            // rows out of view are not built, so the toolkit's own focus
            // chain cannot reach them.
            function focusRow(i, forward) {
                if (i < 0) {
                    if (!headerItem || !headerItem.focusLastCard())
                        page.leave(page.Window.activeFocusItem, false)
                    return
                }
                if (i >= count) {
                    page.leave(page.Window.activeFocusItem, true)
                    return
                }
                positionViewAtIndex(i, ListView.Contain)
                const row = itemAtIndex(i)
                if (!row)
                    return
                if (!forward && !row.isGroup)
                    row.heart.forceActiveFocus(Qt.BacktabFocusReason)
                else
                    row.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
            }
        }
    }
}
