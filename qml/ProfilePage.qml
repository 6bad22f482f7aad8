import QtQuick
import QtQuick.Controls
import "Theme.js" as Theme
import Corvanta

// The account as the login stored it, and the way to log out. Without a
// stored token: the login form with "Login require". Rebuilt whenever the
// session controller notifies.
Item {
    id: page
    property var screenState

    objectName: "profilePage"

    property string token: AuthController.getAuthToken()
    Connections {
        target: AuthController
        function onChanged() { page.token = AuthController.getAuthToken() }
    }

    // Absent values show as empty text; blankness is tested on the trimmed
    // value, but the value is shown untrimmed.
    function shown(value) { return value === null || value === undefined ? "" : String(value) }
    function present(value) { return shown(value).trim() !== "" }

    LoginForm {
        objectName: "profileLoginForm"
        visible: page.token === ""
        anchors.fill: parent
        anchors.margins: 16
        screenState: page.screenState
        variant: "profile"
    }

    PanelFrame {
        visible: page.token !== ""
        anchors.fill: parent

        Flickable {
            id: flick
            anchors.fill: parent
            anchors.leftMargin: 40
            anchors.rightMargin: 40
            anchors.bottomMargin: 16
            contentHeight: column.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: flick.contentHeight > flick.height ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

            Column {
                id: column
                width: flick.width

                Item { width: 1; height: 40 }
                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 80
                    height: 80
                    source: Theme.picture("app_log", Screen.devicePixelRatio)
                    sourceSize: Qt.size(80, 80)
                    fillMode: Image.PreserveAspectFit
                    Accessible.ignored: true
                }
                Text {
                    objectName: "pageHeading"
                    anchors.horizontalCenter: parent.horizontalCenter
                    //: A heading in spaced capitals; write your language's own heading (spaced or not, as it reads best)
                    text: qsTr("P R O F I L E")
                    color: Theme.accent
                    font.pixelSize: 16
                    Accessible.role: Accessible.Heading
                    Accessible.name: qsTr("Profile")
                }
                Item { width: 1; height: 20 }

                ProfileRow {
                    objectName: "usernameRow"
                    width: parent.width
                    label: qsTr("Username")
                    value: page.shown(page.screenState ? page.screenState.profileUsername : null)
                }
                Item { width: 1; height: 8 }
                ProfileRow {
                    objectName: "emailRow"
                    width: parent.width
                    label: qsTr("Email")
                    value: page.shown(page.screenState ? page.screenState.profileEmail : null)
                }
                Item { width: 1; height: 8 }
                ProfileRow {
                    objectName: "phoneRow"
                    width: parent.width
                    visible: page.present(page.screenState ? page.screenState.profilePhone : null)
                    label: qsTr("Phone")
                    value: page.shown(page.screenState ? page.screenState.profilePhone : null)
                }
                Item { objectName: "planGap"; width: 1; height: 8 }
                ProfileRow {
                    objectName: "planRow"
                    width: parent.width
                    visible: page.present(page.screenState ? page.screenState.profilePlan : null)
                    //: The subscription plan of the account
                    label: qsTr("Plan")
                    value: page.shown(page.screenState ? page.screenState.profilePlan : null)
                }
                Item { width: 1; height: 24 }

                Button {
                    id: logoutButton
                    objectName: "logoutButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Logout")
                    focusPolicy: Qt.StrongFocus
                    leftPadding: 40
                    rightPadding: 40
                    topPadding: 12
                    bottomPadding: 12
                    Accessible.name: text
                    contentItem: Text {
                        text: logoutButton.text
                        color: "white"
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle {
                        radius: 8
                        color: logoutButton.down ? Qt.darker(Theme.brightRed, 1.2) : Theme.brightRed
                        FocusFrame { objectName: "focusFrame"; control: logoutButton; radius: 11 }
                    }
                    onClicked: {
                        logoutDialog.fromKeyboard = logoutButton.visualFocus
                        logoutDialog.open()
                    }
                }
                Item { width: 1; height: 16 }
            }
        }
    }

    LogoutDialog {
        id: logoutDialog
        onConfirmed: page.screenState.logout()
    }
}
