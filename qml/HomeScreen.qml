import QtQuick
import "Theme.js" as Theme
import QtQuick.Controls
import QtQuick.Layouts
import Corvanta

// The main screen: the backdrop, the login panel while logged out, otherwise
// the side menu, the selected page and the connection panel. Below 700
// logical pixels of width the narrow layout applies: an app bar, an icon-only
// menu, and the page in a drawer from the right edge.
Page {
    id: screen
    objectName: "homeScreen"

    property alias screenState: homeState
    readonly property bool isSmallScreen: width < 700
    readonly property bool loggedIn: homeState.loggedIn

    HomeScreenState {
        id: homeState
        onProgressDialogRequested: open => {
            if (open)
                screen.dialog("progressDialog").open()
            else if (screen.progressDialog)
                screen.progressDialog.close()
        }
        onSnackBarRequested: (message, color, durationMs) => snackBar.show(message, color, durationMs)
        onSnackBarRemovalRequested: snackBar.remove()
        onFailureDialogRequested: (title, content, action) => screen.dialog("failureDialog").present(title, content, action)
    }

    background: Rectangle {
        color: Theme.backdrop
        Image {
            anchors.fill: parent
            source: "qrc:/assets/images/bg.png"
            sourceSize: Qt.size(900, 600)
            // Like the map: the first frame goes out without waiting for it.
            asynchronous: true
            fillMode: Image.Stretch
            opacity: 0.9
        }
        Image {
            x: 100
            y: 100
            width: parent.width - 120
            source: Theme.picture("map", Screen.devicePixelRatio)
            sourceSize.width: 780
            // Decoration: the first frame goes out without waiting for it.
            asynchronous: true
            fillMode: Image.PreserveAspectFit
            opacity: 0.7
        }
    }

    header: ToolBar {
        objectName: "appBar"
        visible: screen.isSmallScreen
        height: visible ? implicitHeight : 0
        background: Rectangle { color: Theme.appBar }
        ToolButton {
            objectName: "drawerButton"
            visible: screen.loggedIn
            Accessible.name: "Show page"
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
    }

    Drawer {
        id: pageDrawer
        objectName: "pageDrawer"
        edge: Qt.RightEdge
        interactive: screen.isSmallScreen && screen.loggedIn
        width: Math.min(screen.width * 0.8, 304)
        height: screen.height
        background: Rectangle { color: Theme.backdrop }
        // Its page is built only while the drawer can be opened.
        Loader {
            anchors.fill: parent
            anchors.margins: 8
            active: pageDrawer.interactive
            Component.onCompleted: setSource("DrawerPage.qml", { "screenState": homeState })
        }
    }

    // Logged out: the login panel alone, centred.
    Loader {
        active: !screen.loggedIn
        anchors.fill: parent
        sourceComponent: Item {
            LoginForm {
                objectName: "loginPanel"
                anchors.centerIn: parent
                width: 600
                height: screen.height - 35
                screenState: homeState
                variant: "panel"
            }
        }
    }

    // Logged in: loaded by its URL, with the screen and its state.
    Loader {
        active: screen.loggedIn
        anchors.fill: parent
        Component.onCompleted: setSource("SignedInLayout.qml", { "screen": screen, "screenState": homeState })
    }

    SnackBar {
        id: snackBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        z: 10
    }

    // The dialogs are made the first time they are asked for: most starts
    // need neither before the first frame, and many never.
    property var progressDialog: null
    property var failureDialog: null
    function dialog(name) {
        if (!screen[name]) {
            const file = name === "progressDialog" ? "ProgressDialog.qml" : "FailureDialog.qml"
            screen[name] = Qt.createComponent(file).createObject(screen)
        }
        return screen[name]
    }

    // A menu entry: choose the page; in the narrow layout, open the drawer on
    // the next turn of the event loop, once the new page is in place.
    function openPage(title) {
        homeState.selectedPage = title
        if (isSmallScreen)
            Qt.callLater(() => { if (pageDrawer) pageDrawer.open() })
    }
}
