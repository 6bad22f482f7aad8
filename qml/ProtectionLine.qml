import QtQuick
import "Theme.js" as Theme
import Corvanta

// "Am I protected?" under the connection's status: the last check's short
// line, each failed point named; shown while connected only.
Text {
    objectName: "protectionText"
    readonly property bool shown: Connection.isConnected && Protection.line !== ""
    visible: shown
    width: parent ? parent.width : implicitWidth
    topPadding: 6
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.WordWrap
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    Accessible.ignored: !visible
    text: Protection.line
    textFormat: Text.PlainText
    color: Protection.running || Protection.protectedNow ? Theme.nearWhite : Theme.blockedText
    font.pixelSize: 13
}
