import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Corvanta
import "Theme.js" as Theme

// The Locations page: the login form while no account is signed in, a
// spinner until the catalogue has arrived, then the search field and, below
// it, the favourites strip, the heading and the country groups, scrolling
// together. The groups are one virtualised list: only the rows in view are
// built. Ctrl+F
// puts the keyboard in the search field from anywhere in the window; Escape
// there clears the search and gives the keyboard back.
Item {
    id: page

    property var screenState
    readonly property var pageState: screenState ? screenState.locationsPage : null
    // A LocationsPageMode value.
    readonly property int mode: pageState ? pageState.mode : LocationsPageMode.Loading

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
    // Where the keyboard was before Ctrl+F took it to the search field.
    property Item returnFocusTo: null

    Shortcut {
        sequence: "Ctrl+F"
        enabled: page.visible && page.mode === LocationsPageMode.Catalogue
        onActivated: page.focusSearch()
    }
    function focusSearch() {
        const current = page.Window.activeFocusItem
        if (current !== searchField)
            page.returnFocusTo = current
        searchField.forceActiveFocus(Qt.ShortcutFocusReason)
        searchField.selectAll()
    }
    // Escape in the search field: the whole catalogue again, and the
    // keyboard where it was, or on the first row.
    function endSearch() {
        page.pageState.searchText = ""
        const target = page.returnFocusTo
        page.returnFocusTo = null
        if (target && target.visible && target.enabled)
            target.forceActiveFocus(Qt.OtherFocusReason)
        else
            groupList.focusRow(0, true)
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
            active: page.mode === LocationsPageMode.Login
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
            visible: page.mode === LocationsPageMode.Loading
            anchors.centerIn: parent
            width: 25
            height: 25
            Accessible.ignored: !visible
            Accessible.role: Accessible.Indicator
            Accessible.name: qsTr("Loading locations")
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

        TextField {
            id: searchField
            objectName: "searchField"
            // Above the list, so that it stays in view while the list scrolls.
            visible: page.mode === LocationsPageMode.Catalogue
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 12
            implicitHeight: 40
            // The magnifying glass stands where the line starts: on the right
            // in a right-to-left language.
            leftPadding: LayoutMirroring.enabled ? 16 : 36
            rightPadding: LayoutMirroring.enabled ? 36 : 16
            topPadding: 0
            bottomPadding: 0
            verticalAlignment: TextInput.AlignVCenter
            color: "white"
            selectionColor: Theme.brightBlue
            selectedTextColor: "white"
            font.pixelSize: 14
            placeholderText: qsTr("Search locations")
            placeholderTextColor: Theme.menuForeground
            inputMethodHints: Qt.ImhNoPredictiveText
            Accessible.name: qsTr("Search locations")
            // The page's search text may change elsewhere (the drawer's
            // copy of the page, Escape).
            Component.onCompleted: text = page.pageState ? page.pageState.searchText : ""
            Connections {
                target: page.pageState
                function onSearchChanged() {
                    if (searchField.text !== page.pageState.searchText)
                        searchField.text = page.pageState.searchText
                }
            }
            onTextEdited: page.pageState.searchText = text
            Keys.onEscapePressed: event => page.endSearch()
            Keys.onTabPressed: event => {
                if (!groupList.headerItem || !groupList.headerItem.focusFirstCard())
                    groupList.focusRow(0, true)
            }
            Keys.onBacktabPressed: event => page.leave(searchField, false)
            background: Rectangle {
                color: "#0fffffff"
                radius: height / 2
                border.width: searchField.activeFocus ? 2 : 1
                border.color: searchField.activeFocus ? Theme.accent : Theme.fieldOutline
                // A magnifying glass: a ring and its handle.
                Rectangle {
                    x: searchField.LayoutMirroring.enabled ? parent.width - 14 - width : 14
                    y: (parent.height - height) / 2 - 2
                    width: 11
                    height: 11
                    radius: 6
                    color: "transparent"
                    border.color: Theme.menuForeground
                    border.width: 2
                }
                Rectangle {
                    x: searchField.LayoutMirroring.enabled ? parent.width - 23 - width : 23
                    y: parent.height / 2 + 2
                    width: 6
                    height: 2
                    rotation: searchField.LayoutMirroring.enabled ? -45 : 45
                    color: Theme.menuForeground
                }
            }
        }
        ListView {
            id: groupList
            objectName: "countryGroups"
            visible: page.mode === LocationsPageMode.Catalogue
            anchors.fill: parent
            anchors.margins: 12
            anchors.topMargin: searchField.y + searchField.height + 4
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

                // The fastest location measured, with CONNECT on it; while
                // none is known, why (measuring, or no echo requests allowed).
                Column {
                    id: fastestBlock
                    objectName: "fastestBlock"
                    readonly property var fastest: page.pageState ? page.pageState.fastest : ({})
                    readonly property bool known: fastest.entryIndex !== undefined
                    width: parent.width
                    spacing: 8

                    Item { width: 1; height: 4 }
                    Text {
                        objectName: "fastestHeading"
                        width: parent.width
                        Accessible.role: Accessible.Heading
                        Accessible.name: qsTr("Fastest location")
                        //: A heading in spaced capitals; write your language's own heading (spaced or not, as it reads best)
                        text: qsTr("F A S T E S T   L O C A T I O N")
                        color: Theme.accent
                        font.pixelSize: 12
                    }
                    Text {
                        objectName: "fastestNote"
                        visible: !fastestBlock.known
                        width: parent.width
                        text: page.pageState ? page.pageState.fastestNote : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.menuForeground
                        font.pixelSize: 13
                    }
                    Item {
                        visible: fastestBlock.known
                        width: parent.width
                        height: 40
                        FlagImage {
                            id: fastestFlag
                            anchors.left: parent.left
                            anchors.leftMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            width: 30
                            height: 15
                            source: fastestBlock.known ? fastestBlock.fastest.flagSource : ""
                        }
                        Text {
                            objectName: "fastestTitle"
                            anchors.left: fastestFlag.right
                            anchors.leftMargin: 16
                            anchors.right: fastestLatency.left
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            text: fastestBlock.known ? fastestBlock.fastest.title : ""
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: "white"
                            font.pixelSize: 14
                        }
                        Text {
                            id: fastestLatency
                            objectName: "fastestLatency"
                            anchors.right: fastestConnect.left
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            text: fastestBlock.known ? fastestBlock.fastest.latencyText : ""
                            textFormat: Text.PlainText
                            color: Theme.menuForeground
                            font.pixelSize: 12
                        }
                        AbstractButton {
                            id: fastestConnect
                            objectName: "fastestConnectButton"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.max(96, fastestConnectLabel.implicitWidth + 24)
                            height: 32
                            focusPolicy: Qt.StrongFocus
                            enabled: Connection.state === ConnectionState.Disconnected
                            text: qsTr("CONNECT")
                            Accessible.name: qsTr("Connect to the fastest location")
                            Accessible.ignored: !fastestBlock.known
                            contentItem: Item {}
                            background: Rectangle {
                                radius: 8
                                color: Theme.connectButton
                                opacity: fastestConnect.enabled ? 1 : 0.5
                                FocusFrame { control: fastestConnect; radius: 11 }
                            }
                            Text {
                                id: fastestConnectLabel
                                anchors.centerIn: parent
                                text: fastestConnect.text
                                color: "white"
                                font.pixelSize: 13
                            }
                            onClicked: page.pageState.connectFastest()
                        }
                    }
                    Item { width: 1; height: 8 }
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
                        anchors.left: parent.left
                        Accessible.role: Accessible.Heading
                        Accessible.name: qsTr("Favorites")
                        //: A heading in spaced capitals; write your language's own heading (spaced or not, as it reads best)
                        text: qsTr("F A V O R I T E S")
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
                                    searchField.forceActiveFocus(Qt.BacktabFocusReason)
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
                    anchors.left: parent.left
                    Accessible.role: Accessible.Heading
                    Accessible.name: qsTr("Locations")
                    //: A heading in spaced capitals; write your language's own heading (spaced or not, as it reads best)
                    text: qsTr("L O C A T I O N S")
                    color: Theme.accent
                    font.pixelSize: 12
                }
                Item { width: 1; height: 8 }

                Text {
                    objectName: "noMatchText"
                    width: parent.width
                    // An empty result only; the column leaves no room for it otherwise.
                    visible: text !== ""
                    text: page.pageState ? page.pageState.noMatchText : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: "white"
                    font.pixelSize: 14
                }

                function focusLastCard() {
                    if (!favoritesBlock.visible || strip.count === 0)
                        return false
                    strip.focusCard(strip.count - 1, Qt.BacktabFocusReason)
                    return true
                }
                function focusFirstCard() {
                    if (!favoritesBlock.visible || strip.count === 0)
                        return false
                    groupList.positionViewAtBeginning()
                    strip.focusCard(0, Qt.TabFocusReason)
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
                        searchField.forceActiveFocus(Qt.BacktabFocusReason)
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
