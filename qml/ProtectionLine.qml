import QtQuick
import QtQuick.Controls
import "Theme.js" as Theme
import Corvanta

// "Am I protected?" under the connection's status: the last check in one
// line, each failed point by its name (what each found is the tooltip and
// what a screen reader reads); shown while connected only.
Text {
    objectName: "protectionText"
    readonly property bool shown: Connection.isConnected && Protection.line !== ""
    visible: shown
    width: parent ? parent.width : implicitWidth
    topPadding: 6
    horizontalAlignment: Text.AlignHCenter
    elide: Text.ElideRight
    Accessible.role: Accessible.StaticText
    Accessible.name: Protection.line
    Accessible.ignored: !visible
    ToolTip.text: Protection.line
    ToolTip.visible: Protection.line !== text && protectionHover.hovered
    HoverHandler { id: protectionHover }
    text: Protection.shortLine
    textFormat: Text.PlainText
    color: Protection.running || Protection.protectedNow ? Theme.nearWhite : Theme.blockedText
    font.pixelSize: 13
}
