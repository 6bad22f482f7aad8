import QtQuick
import Corvanta
import "Theme.js" as Theme

// The side menu: logo, name and the four page entries.
PanelFrame {
    id: menu
    property bool iconOnly: false
    // Called with the entry's page (a MenuPage value).
    signal entryTapped(int page)

    readonly property var entries: [
        { page: MenuPage.Location, title: "Location", icon: "location" },
        { page: MenuPage.Profile, title: "Profile", icon: "person" },
        { page: MenuPage.Settings, title: "Setting", icon: "settings" },
        { page: MenuPage.Help, title: "Get Help", icon: "help" }
    ]

    Flickable {
        anchors.fill: parent
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: parent.width

            Item { width: 1; height: 10 }
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 50
                height: 50
                source: Theme.picture("app_log", Screen.devicePixelRatio)
                sourceSize: Qt.size(50, 50)
                fillMode: Image.PreserveAspectFit
                Accessible.ignored: true
            }
            Text {
                width: parent.width
                text: Theme.spaced("CORVANTA")
                Accessible.role: Accessible.Heading
                Accessible.name: "Corvanta"
                color: Theme.accent
                font.pixelSize: 12
                font.weight: Font.Light
                horizontalAlignment: Text.AlignHCenter
                // Shrinks only where the narrow column cannot hold it.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 8
            }
            Item { width: 1; height: 50 }
            Repeater {
                model: menu.entries
                MenuButton {
                    width: column.width
                    title: modelData.title
                    iconName: modelData.icon
                    iconOnly: menu.iconOnly
                    onTapped: menu.entryTapped(modelData.page)
                }
            }
        }
    }
}
