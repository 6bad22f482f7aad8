import QtQuick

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
        sourceComponent: page.pageName === "Location" ? locationsPage
                       : page.pageName === "Profile" ? profilePage
                       : page.pageName === "Setting" ? settingsPage
                       : page.pageName === "Get Help" ? helpPage
                       : null
    }
    Component { id: locationsPage; LocationsPage { screenState: page.screenState } }
    Component { id: profilePage; ProfilePage { screenState: page.screenState } }
    Component { id: settingsPage; SettingsPage { screenState: page.screenState } }
    Component { id: helpPage; HelpPage { screenState: page.screenState } }

    Text {
        objectName: "selectAMenu"
        visible: !page.known
        anchors.centerIn: parent
        text: "Select a menu"
        color: "white"
    }
}
