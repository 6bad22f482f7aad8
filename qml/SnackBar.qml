import QtQuick

// A message at the bottom of the screen for a given time.
Rectangle {
    id: snack
    objectName: "snackBar"
    property string message
    readonly property bool showing: visible

    height: text.implicitHeight + 28
    radius: 4
    visible: false
    // Announced by screen readers when it appears.
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message

    function show(newMessage, newColor, durationMs) {
        message = newMessage
        color = newColor
        timer.interval = durationMs
        visible = true
        timer.restart()
    }
    function remove() {
        timer.stop()
        visible = false
    }

    Timer {
        id: timer
        onTriggered: snack.visible = false
    }
    Text {
        id: text
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        text: snack.message
        textFormat: Text.PlainText
        Accessible.ignored: true
        color: "white"
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }
}
