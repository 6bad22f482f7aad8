import QtQuick
import "Theme.js" as Theme
import QtQuick.Controls
import Corvanta

// The narrow layout's app bar and the drawer its button opens, which holds
// the selected page. Loaded by its URL, and only for the narrow layout, so
// that the usual wide window never loads either.
ToolBar {
    id: bar
    required property Item screen
    required property HomeScreenState screenState

    objectName: "appBar"
    background: Rectangle { color: Theme.appBar }

    function openDrawer() {
        pageDrawer.open()
    }

    ToolButton {
        objectName: "drawerButton"
        visible: bar.screen.loggedIn
        Accessible.name: qsTr("Show page")
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        onClicked: pageDrawer.open()
        contentItem: Item {
            implicitWidth: 24
            implicitHeight: 24
            Column {
                anchors.centerIn: parent
                spacing: 4
                Repeater {
                    model: 3
                    Rectangle { width: 18; height: 2; color: "white" }
                }
            }
        }
    }

    Drawer {
        id: pageDrawer
        objectName: "pageDrawer"
        // On the side of its button, which a right-to-left layout mirrors.
        edge: bar.LayoutMirroring.enabled ? Qt.LeftEdge : Qt.RightEdge
        interactive: bar.screen.loggedIn
        width: Math.min(bar.screen.width * 0.8, 304)
        height: bar.screen.height
        background: Rectangle { color: Theme.backdrop }
        // Its page is built only while the drawer can be opened.
        Loader {
            anchors.fill: parent
            anchors.margins: 8
            active: pageDrawer.interactive
            Component.onCompleted: setSource("DrawerPage.qml", { "screenState": bar.screenState })
        }
    }
}
