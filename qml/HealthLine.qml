import QtQuick
import QtQuick.Controls
import Corvanta
import "Theme.js" as Theme

// Under the connection's status while a tunnel is up: how well it carries
// traffic and why ("Unstable: Packets are being lost (30 %)"). An unhealthy
// connection offers to reconnect, or to switch to the fastest other place
// in the same country when one answered.
Column {
    id: healthLine

    // The Locations page's state: it knows the latencies and makes the switch.
    property var pageState

    readonly property bool shown: ConnectionHealth.reading !== HealthReading.None
    readonly property var fastestInCountry: pageState ? pageState.fastestInCountry : ({})

    objectName: "healthLine"
    visible: shown
    spacing: 4

    Text {
        objectName: "healthText"
        width: healthLine.width
        topPadding: 6
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !healthLine.shown
        text: ConnectionHealth.line
        textFormat: Text.PlainText
        color: ConnectionHealth.reading === HealthReading.Stable ? Theme.connectedText
               : ConnectionHealth.unhealthy ? Theme.blockedText : Theme.nearWhite
        font.pixelSize: 13
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: ConnectionHealth.unhealthy
        spacing: 16

        AbstractButton {
            id: reconnectButton
            objectName: "healthReconnectButton"
            focusPolicy: Qt.StrongFocus
            text: qsTr("Reconnect")
            Accessible.name: text
            Accessible.ignored: !visible
            contentItem: Text {
                text: reconnectButton.text
                textFormat: Text.PlainText
                color: Theme.accent
                font.pixelSize: 14
                font.underline: true
                FocusFrame { control: reconnectButton; radius: 4 }
            }
            background: Item {}
            onClicked: if (healthLine.pageState) healthLine.pageState.reconnect()
        }
        AbstractButton {
            id: switchButton
            objectName: "healthSwitchButton"
            visible: healthLine.fastestInCountry.country !== undefined
            focusPolicy: Qt.StrongFocus
            //: %1 is a country: "Switch to the fastest in Germany"
            text: visible ? qsTr("Switch to the fastest in %1").arg(healthLine.fastestInCountry.country) : ""
            Accessible.name: text
            Accessible.ignored: !visible
            contentItem: Text {
                text: switchButton.text
                textFormat: Text.PlainText
                color: Theme.accent
                font.pixelSize: 14
                font.underline: true
                FocusFrame { control: switchButton; radius: 4 }
            }
            background: Item {}
            onClicked: healthLine.pageState.switchToFastestInCountry()
        }
    }
}
