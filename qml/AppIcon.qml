import QtQuick
import "Theme.js" as Theme

// An installed application's icon, from the desktop's icon theme or the path
// its entry names; without one, a neutral tile with the name's first letter.
Item {
    id: root
    property string icon
    property string name
    implicitWidth: 24
    implicitHeight: 24
    Accessible.ignored: true

    Image {
        id: picture
        anchors.fill: parent
        source: root.icon !== "" ? "image://appicon/" + encodeURIComponent(root.icon) : ""
        sourceSize.width: width * Screen.devicePixelRatio
        sourceSize.height: height * Screen.devicePixelRatio
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        smooth: true
    }
    Rectangle {
        objectName: "iconPlaceholder"
        anchors.fill: parent
        visible: picture.status !== Image.Ready
        radius: 5
        color: Theme.linkFill
        border.color: Theme.menuForeground
        border.width: 1
        Text {
            anchors.centerIn: parent
            text: root.name.length > 0 ? root.name.charAt(0).toUpperCase() : "?"
            textFormat: Text.PlainText
            color: Theme.nearWhite
            font.pixelSize: parent.height * 0.55
            font.weight: Font.DemiBold
        }
    }
}
