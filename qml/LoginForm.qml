import QtQuick
import "Theme.js" as Theme
import QtQuick.Controls
import QtQuick.Controls.Material
import Corvanta

// The login form. One component for its three places: "panel" (the main
// screen while logged out), "location" and "profile" (inside those pages).
// Every form edits the same two text holders of the screen state.
Item {
    id: form
    property var screenState
    property string variant: "panel"
    readonly property bool isPanel: variant === "panel"

    objectName: "loginForm"
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        width: form.isPanel ? 600 : form.width

        Item { visible: form.isPanel; width: 1; height: 20 }
        Image {
            visible: form.isPanel
            anchors.horizontalCenter: parent.horizontalCenter
            width: 100
            height: 100
            source: Theme.picture("app_log", Screen.devicePixelRatio)
            sourceSize: Qt.size(100, 100)
            fillMode: Image.PreserveAspectFit
            Accessible.ignored: true
        }
        Item { visible: form.isPanel; width: 1; height: 8 }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            Accessible.role: Accessible.Heading
            Accessible.name: qsTr("Login")
            //: A heading in spaced capitals; write your language's own heading (spaced or not, as it reads best)
            text: qsTr("L O G I N")
            color: Theme.accent
            font.pixelSize: 20
        }
        Item { width: 1; height: 4 }
        Text {
            visible: !form.isPanel
            anchors.horizontalCenter: parent.horizontalCenter
            //: Above the login form inside a page: signing in is needed to use it
            text: form.variant === "location" ? qsTr("Login Require! ") : qsTr("Login require")
            color: Theme.accent
            font.pixelSize: 14
        }
        Item { width: 1; height: 20 }

        OutlinedField {
            id: emailField
            objectName: "emailField"
            anchors.horizontalCenter: parent.horizontalCenter
            width: form.isPanel ? 500 : parent.width
            label: qsTr("Email")
            focusedOutlineColor: form.isPanel ? Theme.fieldOutlineFocusedPanel : Theme.brightBlue
            text: form.screenState ? form.screenState.emailInput : ""
            onTextEdited: form.screenState.emailInput = text
        }
        Item { width: 1; height: 16 }
        OutlinedField {
            id: passwordField
            objectName: "passwordField"
            anchors.horizontalCenter: parent.horizontalCenter
            width: form.isPanel ? 500 : parent.width
            label: qsTr("Password")
            echoMode: TextInput.Password
            passwordCharacter: "•"
            focusedOutlineColor: form.isPanel ? Theme.fieldOutlineFocusedPanel : Theme.brightBlue
            text: form.screenState ? form.screenState.passwordInput : ""
            onTextEdited: form.screenState.passwordInput = text
        }
        Item { width: 1; height: form.isPanel ? 30 : 20 }

        // The login control: the spinner while a login runs, else the button.
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: form.isPanel ? 500 : loginButton.implicitWidth
            height: AuthController.isLoading ? 25 : (form.isPanel ? panelButton.implicitHeight : loginButton.implicitHeight)

            Item {
                objectName: "loginSpinner"
                visible: AuthController.isLoading
                Accessible.ignored: !visible
                Accessible.role: Accessible.Indicator
                Accessible.name: qsTr("Signing in")
                anchors.centerIn: parent
                width: 25
                height: 25
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: "transparent"
                    border.color: Theme.spinnerTrack
                    border.width: 3
                }
                Spinner {
                    anchors.fill: parent
                    color: form.variant === "profile" ? Theme.brightBlue : Theme.spinner
                }
            }
            GradientButton {
                id: panelButton
                objectName: "loginButton"
                visible: form.isPanel && !AuthController.isLoading
                Accessible.ignored: !visible
                anchors.fill: parent
                //: The button that signs in
                text: qsTr("Login")
                onClicked: form.submit()
            }
            AbstractButton {
                id: loginButton
                objectName: "loginButton"
                visible: !form.isPanel && !AuthController.isLoading
                Accessible.ignored: !visible
                anchors.fill: parent
                implicitWidth: loginText.implicitWidth
                implicitHeight: loginText.implicitHeight
                padding: 0
                focusPolicy: Qt.StrongFocus
                //: The button that signs in
                text: qsTr("Login")
                Accessible.name: text
                onClicked: form.submit()
                contentItem: Item {}
                background: Rectangle {
                    radius: 8
                    color: Theme.brightBlue
                    FocusFrame { control: loginButton; radius: 11 }
                }
                Text {
                    id: loginText
                    anchors.centerIn: parent
                    leftPadding: 40
                    rightPadding: 40
                    topPadding: 12
                    bottomPadding: 12
                    text: loginButton.text
                    color: "white"
                    font.pixelSize: 16
                }
            }
        }
    }

    // The texts exactly as typed: no trimming, no checks.
    function submit() {
        AuthController.startLogin(screenState.emailInput, screenState.passwordInput)
    }
}
