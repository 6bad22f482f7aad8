import QtQuick
import QtQuick.Controls
import "Theme.js" as Theme

// One row of the country groups: a group's header (flag and country name;
// a tap expands or collapses it) or, under an expanded group, one location
// (place name, a tap chooses it; the heart keeps it as a favourite).
ItemDelegate {
    id: row

    required property int index
    required property bool isGroup
    required property string code
    required property string title
    required property string flagSource
    required property bool expanded
    required property int entryCount
    required property int entryIndex
    required property bool favorite
    // "23 ms", "Unreachable" (a group: its best place); "" while unknown.
    required property string latencyText

    readonly property alias heart: heartButton
    // Keyboard focus leaves the row forwards or backwards.
    signal tabbedOut(bool forward)
    signal heartClicked()

    objectName: isGroup ? "group:" + index : "location:" + entryIndex
    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: isGroup ? 48 : 44
    leftPadding: isGroup ? 12 : 43
    rightPadding: isGroup ? 12 : 4
    topPadding: 0
    bottomPadding: 0
    focusPolicy: Qt.StrongFocus

    Accessible.role: isGroup ? Accessible.TreeItem : Accessible.ListItem
    Accessible.name: title
    //: Read by screen readers for a country in the list; %n is its number of locations
    Accessible.description: (isGroup ? (expanded ? qsTr("expanded, %n location(s)", "", entryCount)
                                                 //: Read by screen readers for a country in the list; %n is its number of locations
                                                 : qsTr("collapsed, %n location(s)", "", entryCount)) : "")
                            + (latencyText !== "" ? (isGroup ? ", " : "") + latencyText : "")

    background: Rectangle {
        radius: 6
        color: row.down ? "#1fffffff" : (row.hovered ? "#0fffffff" : "transparent")
        // Inside the row: the list clips what lies beyond its edges.
        FocusFrame { control: row; anchors.margins: 1; radius: 6 }
    }

    contentItem: Item {
        FlagImage {
            id: flag
            visible: row.isGroup
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: 15
            source: row.isGroup ? row.flagSource : ""
        }
        Text {
            anchors.left: row.isGroup ? flag.right : parent.left
            anchors.leftMargin: row.isGroup ? 16 : 0
            anchors.right: latency.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: row.title
            textFormat: Text.PlainText
            // The row itself carries the name.
            Accessible.ignored: true
            color: "white"
            font.pixelSize: row.isGroup ? 16 : 14
            font.weight: row.isGroup ? Font.Normal : Font.Light
            elide: Text.ElideRight
        }
        Text {
            id: latency
            objectName: "latency:" + (row.isGroup ? "group:" + row.index : row.entryIndex)
            anchors.right: row.isGroup ? arrow.left : parent.right
            anchors.rightMargin: row.isGroup ? 8 : heartButton.width + 4
            anchors.verticalCenter: parent.verticalCenter
            text: row.latencyText
            textFormat: Text.PlainText
            // Read with the row (see its description).
            Accessible.ignored: true
            color: Theme.menuForeground
            font.pixelSize: 12
        }
        Text {
            id: arrow
            visible: row.isGroup
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            // A chevron that turns as the group opens.
            text: "\u203A"
            Accessible.ignored: true
            rotation: row.expanded ? -90 : 90
            color: Theme.menuForeground
            font.pixelSize: 22
            Behavior on rotation { NumberAnimation { duration: 150 } }
        }
    }

    ToolButton {
        id: heartButton
        objectName: "heart:" + row.entryIndex
        visible: !row.isGroup
        enabled: visible
        Accessible.ignored: !visible
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        padding: 0
        focusPolicy: Qt.StrongFocus
        checkable: false
        Accessible.role: Accessible.CheckBox
        //: Read by screen readers for the heart that makes a place a favourite; %1 is the place
        Accessible.name: qsTr("Favorite %1").arg(row.title)
        Accessible.checkable: true
        Accessible.checked: row.favorite
        contentItem: Text {
            // Filled in the accent colour for a favourite, else an outline.
            text: row.favorite ? "\u2665" : "\u2661"
            Accessible.ignored: true
            color: row.favorite ? Theme.accent : "white"
            font.pixelSize: 20
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: width / 2
            color: heartButton.down ? "#1fffffff" : "transparent"
            FocusFrame { control: heartButton; anchors.margins: 1; radius: width / 2 }
        }
        onClicked: row.heartClicked()
        Keys.onTabPressed: row.tabbedOut(true)
        Keys.onBacktabPressed: row.forceActiveFocus(Qt.BacktabFocusReason)
    }

    Keys.onTabPressed: event => {
        if (row.isGroup)
            row.tabbedOut(true)
        else
            heartButton.forceActiveFocus(Qt.TabFocusReason)
    }
    Keys.onBacktabPressed: row.tabbedOut(false)
}
