import QtQuick
import "Theme.js" as Theme

// The floating bar at the bottom of the window: a title and a message on
// blue. It slides in and out in one second, closes itself three seconds
// after it is shown, and can be swiped away vertically.
Item {
    id: bar
    objectName: "notificationBar"
    property string title
    property string message
    readonly property bool showing: shown
    property bool shown: false

    height: card.height + 16
    clip: false
    visible: card.y < bar.height

    function show(newTitle, newMessage) {
        title = newTitle
        message = newMessage
        hideTimer.restart()
        shown = true
    }
    function dismiss() {
        hideTimer.stop()
        shown = false
    }

    Timer {
        id: hideTimer
        interval: 3000
        onTriggered: bar.shown = false
    }

    Rectangle {
        id: card
        x: 8
        width: parent.width - 16
        height: content.implicitHeight + 24
        radius: 8
        color: Theme.notification
        y: bar.shown ? 0 : bar.height + 8
        // Announced by screen readers when it appears.
        Accessible.role: Accessible.AlertMessage
        Accessible.ignored: !bar.visible
        //: Read by screen readers: %1 is the notification's title, %2 its message
        Accessible.name: qsTr("%1: %2").arg(bar.title).arg(bar.message)
        Behavior on y {
            enabled: !drag.active
            NumberAnimation { duration: 1000; easing.type: Easing.OutCubic }
        }

        Column {
            id: content
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: 16
            spacing: 4
            Text {
                objectName: "notificationTitle"
                width: parent.width
                text: bar.title
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 16
                font.weight: Font.Bold
            }
            Text {
                objectName: "notificationMessage"
                width: parent.width
                text: bar.message
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 14
                wrapMode: Text.Wrap
            }
        }

        DragHandler {
            id: drag
            xAxis.enabled: false
            onActiveChanged: {
                if (!active) {
                    if (Math.abs(card.y) > card.height / 3) {
                        bar.dismiss()
                    } else {
                        card.y = Qt.binding(() => bar.shown ? 0 : bar.height + 8)
                    }
                }
            }
        }
    }
}
