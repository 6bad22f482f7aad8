import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "Theme.js" as Theme

// Asks before logging out. Modal: a click outside leaves it open; Escape
// works as "Cancel". "Confirm" closes it first, then reports.
Dialog {
    id: dialog
    objectName: "logoutDialog"
    signal confirmed()

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.CloseOnEscape
    width: 300
    padding: 20
    focus: true
    // The title names the dialog for screen readers; the heading below shows it.
    title: qsTr("Confirm Logout")
    header: Item {}

    // Opened from the keyboard: the focus frame shows on "Cancel" at once.
    property bool fromKeyboard: false
    onOpened: cancelButton.forceActiveFocus(fromKeyboard ? Qt.TabFocusReason : Qt.OtherFocusReason)

    background: Rectangle {
        color: Theme.blueGrey
        radius: 12
    }

    component DialogButton: Button {
        id: control
        property color fill
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        focusPolicy: Qt.StrongFocus
        topPadding: 12
        bottomPadding: 12
        Accessible.name: text
        contentItem: Text {
            text: control.text
            color: "white"
            font.pixelSize: 14
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 8
            color: control.down ? Qt.darker(control.fill, 1.2) : control.fill
            FocusFrame { objectName: "focusFrame"; control: control; radius: 11 }
        }
    }

    contentItem: ColumnLayout {
        spacing: 0
        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 50
            Layout.preferredHeight: 50
            source: Theme.picture("app_log", Screen.devicePixelRatio)
            sourceSize: Qt.size(50, 50)
            fillMode: Image.PreserveAspectFit
            Accessible.ignored: true
        }
        Item { Layout.preferredHeight: 16 }
        Text {
            objectName: "logoutDialogTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("Confirm Logout")
            color: Theme.nearBlack
            font.pixelSize: 20
            font.bold: true
        }
        Item { Layout.preferredHeight: 12 }
        Text {
            objectName: "logoutDialogQuestion"
            Layout.fillWidth: true
            text: qsTr("Are you sure you want to logout?")
            color: "black"
            font.pixelSize: 16
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item { Layout.preferredHeight: 24 }
        RowLayout {
            spacing: 12
            DialogButton {
                id: cancelButton
                objectName: "logoutCancel"
                //: A button in a 300-pixel dialog, beside "Confirm"
                text: qsTr("Cancel")
                fill: Theme.brightRed
                onClicked: dialog.close()
            }
            DialogButton {
                objectName: "logoutConfirm"
                //: A button in a 300-pixel dialog, beside "Cancel": log out
                text: qsTr("Confirm")
                fill: Theme.accent
                onClicked: {
                    dialog.close()
                    dialog.confirmed()
                }
            }
        }
    }
}
