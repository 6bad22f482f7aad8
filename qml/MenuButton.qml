import QtQuick
import "Theme.js" as Theme
import QtQuick.Layouts

// One side-menu entry: the icon, and below it the title unless icon-only.
// No entry is highlighted: the chosen one looks like the others.
Item {
    id: entry
    property string title
    property string iconName
    property bool iconOnly: false
    signal tapped()

    objectName: "menu:" + title
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight + 24

    Column {
        id: column
        anchors.centerIn: parent
        spacing: 4

        MenuIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: entry.iconName
            color: Theme.menuForeground
            size: 20
        }
        Text {
            visible: !entry.iconOnly
            anchors.horizontalCenter: parent.horizontalCenter
            text: entry.title
            color: Theme.menuForeground
            font.pixelSize: 15
            horizontalAlignment: Text.AlignHCenter
        }
    }

    TapHandler {
        onTapped: entry.tapped()
    }
}
