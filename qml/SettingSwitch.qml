import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "Theme.js" as Theme

// One line of the Settings page: a label and a switch in the accent colour.
// `checked` shows the stored value; a flip is handed to `toggledTo`, and the
// stored value shows again once it has been kept.
RowLayout {
    id: row
    property string label
    property string hint
    property bool checked
    signal toggledTo(bool on)

    Column {
        // Whatever the switch leaves; long words wrap.
        Layout.fillWidth: true
        Layout.preferredWidth: 0
        spacing: 2
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            text: row.label
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 15
            font.weight: Font.DemiBold
            Accessible.ignored: true
        }
        Text {
            visible: row.hint !== ""
            width: parent.width
            text: row.hint
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Theme.nearWhite
            font.pixelSize: 11
            Accessible.ignored: true
        }
    }
    Switch {
        id: toggle
        objectName: row.objectName + "Switch"
        checked: row.checked
        focusPolicy: Qt.StrongFocus
        Accessible.name: row.label
        Accessible.description: row.hint
        indicator: Rectangle {
            implicitWidth: 40
            implicitHeight: 16
            x: toggle.leftPadding + (toggle.availableWidth - width) / 2
            y: toggle.topPadding + (toggle.availableHeight - height) / 2
            radius: height / 2
            color: toggle.checked ? Theme.switchTrackOn : Theme.switchTrackOff
            Rectangle {
                x: toggle.checked ? parent.width - width + 2 : -2
                anchors.verticalCenter: parent.verticalCenter
                width: 22
                height: 22
                radius: 11
                color: toggle.checked ? Theme.accent : Theme.switchHandleOff
                border.color: Theme.switchHandleBorder
                border.width: 1
                Behavior on x { NumberAnimation { duration: 120 } }
            }
            FocusFrame { control: toggle; radius: 14; anchors.margins: -6 }
        }
        onToggled: {
            const wanted = checked
            checked = Qt.binding(() => row.checked)
            row.toggledTo(wanted)
        }
    }
}
