import QtQuick
import QtQuick.Controls
import "Theme.js" as Theme

// A button that opens a page of the product's web site: the full width of its
// column, rounded ends, a faint white fill and a thin grey border.
//
// What it says is `label`, not the button's text: a button's text gives it a
// keyboard mnemonic from any "&" in it ("Terms & Conditions" would take
// Alt+Space), and these labels are plain words.
Button {
    id: button
    property string label
    property bool semiBold: false

    padding: 0
    topPadding: 16
    bottomPadding: 16
    focusPolicy: Qt.StrongFocus
    Accessible.name: label

    contentItem: Text {
        text: button.label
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
