import QtQuick
import "Theme.js" as Theme
import QtQuick.Controls
import Corvanta

// The main screen: the backdrop, the login panel while logged out, otherwise
// the side menu, the selected page and the connection panel. Below 700
// logical pixels of width the narrow layout applies: an app bar, an icon-only
// menu, and the page in a drawer from the right edge.
Page {
    id: screen
    objectName: "homeScreen"

    property alias screenState: homeState
    // A screen not laid out yet has no width: it is not narrow for that.
    readonly property bool isSmallScreen: width > 0 && width < 700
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
            // Made at half the window's size: a smooth gradient, stretched.
            sourceSize: Qt.size(450, 300)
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

    // The narrow layout's app bar and page drawer, loaded only for it. It
    // takes room only while shown: an unloaded Loader keeps the height of
    // the bar it held, and the page leaves out only a hidden header.
    header: Loader {
        id: appBar
        active: screen.isSmallScreen
        visible: active
        Component.onCompleted: setSource("AppBar.qml", { "screen": screen, "screenState": homeState })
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
    function openPage(page) {
        homeState.selectedPage = page
        if (isSmallScreen)
            Qt.callLater(() => { if (appBar.item) appBar.item.openDrawer() })
    }
}
