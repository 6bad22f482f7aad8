import QtQuick
import "Theme.js" as Theme

// The page for a menu entry's name, matched exactly; "Select a menu" for
// any other name.
Item {
    id: page
    property var screenState
    property string pageName

    objectName: "pageContent"
    readonly property bool known: ["Location", "Profile", "Setting", "Get Help"].indexOf(pageName) >= 0

    // The pages, each built while its name is chosen.
    Loader {
        anchors.fill: parent
        sourceComponent: page.pageName === "Profile" ? profilePage
                       : page.pageName === "Setting" ? settingsPage
                       : page.pageName === "Get Help" ? helpPage
                       : null
    }
    Component { id: profilePage; ProfilePage { screenState: page.screenState } }
    Component { id: settingsPage; SettingsPage { screenState: page.screenState } }
    Component { id: helpPage; HelpPage { screenState: page.screenState } }

    PanelFrame {
        visible: page.pageName === "Location"
        anchors.fill: parent
        Text {
            objectName: "pageHeading"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 24
            text: Theme.spaced(page.pageName.toUpperCase())
            Accessible.role: Accessible.Heading
            Accessible.name: page.pageName
            color: Theme.accent
            font.pixelSize: 20
        }
    }
    Text {
        objectName: "selectAMenu"
        visible: !page.known
        anchors.centerIn: parent
        text: "Select a menu"
        color: "white"
    }
}
