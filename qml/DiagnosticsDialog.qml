import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "Theme.js" as Theme
import Corvanta

// "Save diagnostics…": the whole text the file will hold, secrets masked,
// for the user to read first; the file's path, editable; Save writes it.
// Modal; Escape works as "Cancel".
Dialog {
    id: dialog
    objectName: "diagnosticsDialog"

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.CloseOnEscape
    width: Math.min(parent ? parent.width - 40 : 560, 560)
    height: Math.min(parent ? parent.height - 40 : 520, 520)
    padding: 20
    focus: true
    title: qsTr("Save diagnostics")
    header: Item {}

    // The path shown when it opens; the file saved last, once saved.
    property string savedPath: ""

    onAboutToShow: {
        savedPath = ""
        pathField.text = ""
        Diagnostics.gather()
    }
    onOpened: pathField.forceActiveFocus()
    Connections {
        target: Diagnostics
        function onChanged() {
            if (!Diagnostics.gathering && pathField.text === "")
                pathField.text = Diagnostics.defaultPath
        }
    }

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
        topPadding: 10
        bottomPadding: 10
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
            color: !control.enabled ? Qt.lighter(control.fill, 1.4) : control.down ? Qt.darker(control.fill, 1.2) : control.fill
            FocusFrame { control: control; radius: 11 }
        }
    }

    contentItem: ColumnLayout {
        spacing: 10
        Text {
            objectName: "diagnosticsTitle"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Save diagnostics")
            color: Theme.nearBlack
            font.pixelSize: 20
            font.bold: true
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            Layout.fillWidth: true
            text: qsTr("This is everything the file holds. Passwords, tokens and keys are masked.")
            color: "black"
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            background: Rectangle { color: "white"; radius: 6 }
            TextArea {
                objectName: "diagnosticsText"
                readOnly: true
                selectByMouse: true
                text: Diagnostics.gathering ? qsTr("Gathering…") : Diagnostics.text
                textFormat: TextEdit.PlainText
                font.family: "monospace"
                font.pixelSize: 11
                color: "black"
                wrapMode: TextEdit.NoWrap
                Accessible.name: qsTr("Diagnostics text")
            }
        }
        TextField {
            id: pathField
            objectName: "diagnosticsPath"
            Layout.fillWidth: true
            selectByMouse: true
            font.pixelSize: 13
            color: "black"
            leftPadding: 8
            Accessible.name: qsTr("File to save to")
            background: Rectangle { color: "white"; radius: 6; border.color: pathField.activeFocus ? Theme.accent : "transparent" }
            onAccepted: saveButton.clicked()
        }
        Text {
            objectName: "diagnosticsStatus"
            Layout.fillWidth: true
            visible: text !== ""
            text: Diagnostics.saveError !== "" ? Diagnostics.saveError
                  : dialog.savedPath !== "" ? qsTr("Saved to %1").arg(dialog.savedPath) : ""
            textFormat: Text.PlainText
            color: Diagnostics.saveError !== "" ? Theme.brightRed : Theme.nearBlack
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
        RowLayout {
            spacing: 12
            DialogButton {
                objectName: "diagnosticsCancel"
                text: dialog.savedPath !== "" ? qsTr("Close") : qsTr("Cancel")
                fill: Theme.brightRed
                onClicked: dialog.close()
            }
            DialogButton {
                id: saveButton
                objectName: "diagnosticsSave"
                text: qsTr("Save")
                fill: Theme.accent
                enabled: !Diagnostics.gathering && pathField.text.trim() !== ""
                onClicked: {
                    if (Diagnostics.save(pathField.text))
                        dialog.savedPath = pathField.text
                }
            }
        }
    }
}
