import QtQuick
import QtQuick.Layouts
import Corvanta

// The signed-in main screen: the side menu, the selected page and the
// connection panel. A file of its own, loaded by its URL, so that a start
// while signed out never loads it or what it uses.
RowLayout {
    id: layout
    required property Item screen
    required property HomeScreenState screenState

    spacing: 0
    objectName: screen.isSmallScreen ? "narrowLayout" : "wideLayout"

    SideMenu {
        objectName: "sideMenu"
        Layout.preferredWidth: 90
        Layout.fillHeight: true
        Layout.leftMargin: 10
        Layout.rightMargin: 10
        Layout.topMargin: 2
        Layout.bottomMargin: 16
        iconOnly: layout.screen.isSmallScreen
        onEntryTapped: page => layout.screen.openPage(page)
    }
    PageContent {
        objectName: "pageArea"
        visible: !layout.screen.isSmallScreen
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.fillHeight: true
        Layout.bottomMargin: 16
        screenState: layout.screenState
        page: layout.screenState.selectedPage
    }
    ConnectionPanel {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.fillHeight: true
        screenState: layout.screenState
        ipAddress: layout.screenState.networkInfoController ? layout.screenState.networkInfoController.ipAddress : ""
    }
}
