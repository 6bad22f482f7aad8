import QtQuick
import "Theme.js" as Theme
import QtQuick.Controls
import QtQuick.Controls.Material
import Corvanta

ApplicationWindow {
    id: window
    width: 900
    height: 600
    minimumWidth: 900
    minimumHeight: 600
    maximumWidth: 900
    maximumHeight: 600
    visible: true
    title: qsTr("Corvanta VPN")
    color: Theme.backdrop

    // Right-to-left languages mirror the whole window, its popups included.
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    Material.theme: Material.Light
    Material.primary: "#673AB7"
    Material.accent: "#673AB7"

    // The main screen, made once the stores are read: until then the window
    // shows the loading state, and its first frame does not wait for the
    // screen's files.
    property Component homeScreen: null
    Component.onCompleted: showHomeScreen()
    function homeScreenComponent() {
        if (!homeScreen)
            homeScreen = Qt.createComponent("HomeScreen.qml")
        return homeScreen
    }
    function showHomeScreen() {
        if (AppContext.storesReady && stack.empty)
            stack.push(homeScreenComponent(), {}, StackView.Immediate)
    }

    // Until the stores are read nobody knows whether an account is signed
    // in: the backdrop and a quiet word, and no screen yet.
    Item {
        objectName: "loadingState"
        anchors.fill: parent
        visible: !AppContext.storesReady
        Image {
            anchors.fill: parent
            source: "qrc:/assets/images/bg.png"
            // Made at half the window's size: a smooth gradient, stretched.
            sourceSize: Qt.size(450, 300)
            asynchronous: true
            fillMode: Image.Stretch
            opacity: 0.9
        }
        Text {
            anchors.centerIn: parent
            text: qsTr("Loading…")
            color: Theme.menuForeground
            font.pixelSize: 16
        }
    }

    StackView {
        id: stack
        objectName: "screenStack"
        anchors.fill: parent

        // A fresh main screen replaces everything on the stack: sliding in
        // from the left after a login, fading in otherwise.
        replaceEnter: Transition {
            id: enterTransition
            property bool slide: false
            // From the side where reading starts: the right in a right-to-left language.
            NumberAnimation { property: "x"; from: enterTransition.slide ? (window.LayoutMirroring.enabled ? stack.width : -stack.width) : 0; to: 0; duration: enterTransition.slide ? 300 : 0 }
            NumberAnimation { property: "opacity"; from: enterTransition.slide ? 1 : 0; to: 1; duration: 300 }
        }
        replaceExit: Transition {
            // The leaving screen takes no input while it fades.
            PropertyAction { property: "enabled"; value: false }
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 300 }
        }
    }

    // Above the screens, so that it stays across a screen replacement.
    NotificationBar {
        id: notificationBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        z: 100
    }

    Connections {
        target: AppContext
        function onScreenReplacementRequested(transition) {
            enterTransition.slide = transition === ScreenTransition.SlideFromLeft
            stack.replace(null, window.homeScreenComponent())
        }
        function onStoresReadyChanged() {
            window.showHomeScreen()
        }
        function onNotificationRequested(title, message) {
            notificationBar.show(title, message)
        }
    }
}
