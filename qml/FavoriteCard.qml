import QtQuick
import QtQuick.Controls
import "Theme.js" as Theme

// A favourite location in the strip above the country groups: its flag and
// place name; a tap chooses it.
AbstractButton {
    id: card

    property string hostState
    property string flagSource
    property real labelPixelSize: 12

    implicitWidth: 90
    implicitHeight: 70
    focusPolicy: Qt.StrongFocus
    text: hostState

    Accessible.role: Accessible.Button
    Accessible.name: hostState

    background: Rectangle {
        radius: 8
        color: card.down ? "#33ffffff" : "#1affffff"
        FocusFrame { control: card; anchors.margins: 1; radius: 8 }
    }

    contentItem: Item {
        Column {
            anchors.centerIn: parent
            width: parent.width - 8
            spacing: 4
            FlagImage {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 30
                height: width * 0.75
                source: card.flagSource
            }
            // Drawn at 12 pixels and scaled down as a whole for long names,
            // so that a fractional size stays exact.
            Text {
                objectName: "cardLabel"
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width / scale
                scale: card.labelPixelSize / 12
                transformOrigin: Item.Top
                text: card.hostState
                textFormat: Text.PlainText
                // The card itself carries the name.
                Accessible.ignored: true
                color: "white"
                font.pixelSize: 12
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.NoWrap
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
    }
}
