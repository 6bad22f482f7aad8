import QtQuick
import Corvanta

// The page chosen in the side menu; "Select a menu" for a value that names
// none of them.
Item {
    id: content
    property var screenState
    // A MenuPage value.
    required property int page

    objectName: "pageContent"
    readonly property bool known: [MenuPage.Location, MenuPage.Profile, MenuPage.Settings, MenuPage.Help].indexOf(page) >= 0

    // The pages, each built while it is chosen.
    Loader {
        anchors.fill: parent
        sourceComponent: content.page === MenuPage.Location ? locationsPage
                       : content.page === MenuPage.Profile ? profilePage
                       : content.page === MenuPage.Settings ? settingsPage
                       : content.page === MenuPage.Help ? helpPage
                       : null
    }
    Component { id: locationsPage; LocationsPage { screenState: content.screenState } }
    Component { id: profilePage; ProfilePage { screenState: content.screenState } }
    Component { id: settingsPage; SettingsPage { screenState: content.screenState } }
    Component { id: helpPage; HelpPage { screenState: content.screenState } }

    Text {
        objectName: "selectAMenu"
        visible: !content.known
        anchors.centerIn: parent
        text: qsTr("Select a menu")
        color: "white"
    }
}
