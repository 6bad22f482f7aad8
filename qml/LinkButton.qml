import QtQuick
import QtQuick.Controls
import "Theme.js" as Theme

// A button that opens a page of the product's web site: the full width of its
// column, rounded ends, a faint white fill and a thin grey border.
Button {
    id: button
    property bool semiBold: false

    padding: 0
    topPadding: 16
    bottomPadding: 16
    focusPolicy: Qt.StrongFocus
    Accessible.name: text

    contentItem: Text {
        text: button.text
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 14
        font.weight: button.semiBold ? Font.DemiBold : Font.Normal
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        implicitHeight: 48
        radius: 32
        color: button.down ? Qt.lighter(Theme.linkFill, 2) : Theme.linkFill
        border.color: Theme.linkBorder
        border.width: 1
        FocusFrame { objectName: "focusFrame"; control: button; radius: 35 }
    }
}
