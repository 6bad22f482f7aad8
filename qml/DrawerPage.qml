import QtQuick
import Corvanta

// The selected page inside the narrow layout's drawer. Loaded by its URL,
// like the signed-in layout.
Item {
    id: drawerPage
    required property HomeScreenState screenState

    PageContent {
        anchors.fill: parent
        screenState: drawerPage.screenState
        page: drawerPage.screenState.selectedPage
    }
}
