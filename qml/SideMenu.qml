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
        //: Side-menu entry, below its icon in a narrow column
        { page: MenuPage.Location, name: "Location", title: qsTr("Location"), icon: "location" },
        //: Side-menu entry, below its icon in a narrow column
        { page: MenuPage.Profile, name: "Profile", title: qsTr("Profile"), icon: "person" },
        //: Side-menu entry, below its icon in a narrow column
        { page: MenuPage.Settings, name: "Setting", title: qsTr("Setting"), icon: "settings" },
        //: Side-menu entry, below its icon in a narrow column
        { page: MenuPage.Help, name: "Get Help", title: qsTr("Get Help"), icon: "help" }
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
                //: The product's name as a heading in spaced capitals; usually kept as it is
                text: qsTr("C O R V A N T A")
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
                    name: modelData.name
                    title: modelData.title
                    iconName: modelData.icon
                    iconOnly: menu.iconOnly
                    onTapped: menu.entryTapped(modelData.page)
                }
            }
        }
    }
}
