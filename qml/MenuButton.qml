import QtQuick
import "Theme.js" as Theme
import QtQuick.Controls
import QtQuick.Layouts

// One side-menu entry: the icon, and below it the title unless icon-only.
// No entry is highlighted: the chosen one looks like the others (only the
// keyboard's focus ring shows where Tab is).
AbstractButton {
    id: entry
    property string title
    // The entry's name for finding it, the same in every language.
    property string name: title
    property string iconName
    property bool iconOnly: false
    signal tapped()

    objectName: "menu:" + name
    focusPolicy: Qt.StrongFocus
    padding: 0
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight + 24
    Accessible.name: title

    background: FocusFrame { control: entry; radius: 8 }
    contentItem: Item {}
    onClicked: entry.tapped()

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
            width: entry.width - 4
            text: entry.title
            color: Theme.menuForeground
            font.pixelSize: 15
            horizontalAlignment: Text.AlignHCenter
            // Longer words of other languages shrink to the narrow column.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
        }
    }
}
