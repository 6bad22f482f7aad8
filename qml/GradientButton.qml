import QtQuick
import "Theme.js" as Theme
import QtQuick.Controls

// The login panel's button: a diagonal blue gradient with rounded ends.
AbstractButton {
    id: button
    property real radius: 32

    focusPolicy: Qt.StrongFocus
    padding: 0
    implicitHeight: label.implicitHeight + 24
    Accessible.name: text
    contentItem: Item {}
    background: FocusFrame { control: button; radius: button.radius + 3 }

    Canvas {
        id: canvas
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const r = Math.min(button.radius, height / 2, width / 2)
            const gradient = ctx.createLinearGradient(0, 0, width, height)
            gradient.addColorStop(0, Theme.gradientStart)
            gradient.addColorStop(1, Theme.gradientEnd)
            ctx.fillStyle = gradient
            ctx.beginPath()
            ctx.roundedRect(0, 0, width, height, r, r)
            ctx.fill()
        }
    }
    Text {
        id: label
        anchors.centerIn: parent
        leftPadding: 40
        rightPadding: 40
        text: button.text
        color: "white"
        font.pixelSize: 16
        font.weight: Font.DemiBold
    }
}
