import QtQuick
import QtQuick.Controls

// A modal message with one action; a click outside closes it too.
Dialog {
    id: dialog
    objectName: "failureDialog"
    property string content
    property string actionText: qsTr("OK")

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(400, parent ? parent.width - 48 : 400)

    function present(newTitle, newContent, newAction) {
        title = newTitle
        content = newContent
        actionText = newAction
        open()
    }

    background: Rectangle {
        color: "white"
        radius: 4
    }

    Label {
        objectName: "failureDialogContent"
        width: parent.width
        text: dialog.content
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }
    footer: DialogButtonBox {
        Button {
            objectName: "failureDialogAction"
            text: dialog.actionText
            flat: true
            onClicked: dialog.close()
        }
    }
}
