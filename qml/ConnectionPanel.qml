import QtQuick
import "Theme.js" as Theme
import QtQuick.Controls
import Corvanta

// The chosen location, the tunnel's status, the clock, the public address,
// the traffic counters and the one button. Shows state kept elsewhere: the
// screen's (the location) and the process's one connection (the rest).
Item {
    id: panel
    property var screenState
    // The public address as the network-information controller holds it.
    property string ipAddress

    objectName: "connectionPanel"

    readonly property bool hasState: screenState !== null && screenState.hostState !== null
                                     && screenState.hostState !== undefined
    readonly property bool hasCountry: screenState !== null && screenState.hostCountry !== null
                                       && screenState.hostCountry !== undefined
    readonly property string code: hasCountry ? screenState.hostCountry : ""
    // The table's name for the code as stored, else the code itself.
    readonly property string countryName: {
        if (!hasCountry)
            return ""
        const name = CountryInfo.name(code)
        return name !== "" ? name : code
    }
    readonly property bool connected: Connection.isConnected
    readonly property bool blocked: Connection.state === ConnectionState.Blocked
    // The status line: the connected flag's two words, and the words of the
    // states where traffic is held or the tunnel is being brought back.
    readonly property string statusWord: {
        if (connected)
            return "CONNECTED"
        switch (Connection.state) {
        case ConnectionState.Blocked:
            return "BLOCKED"
        case ConnectionState.Reconnecting:
            return "RECONNECTING"
        case ConnectionState.Connecting:
            return Connection.trafficHeld ? "CONNECTING" : "DISCONNECTED"
        case ConnectionState.Disconnecting:
            return Connection.trafficHeld ? "DISCONNECTING" : "DISCONNECTED"
        }
        return "DISCONNECTED"
    }

    FontMetrics {
        id: circleLine
        font.pixelSize: 14
        font.weight: Font.Light
    }

    PanelFrame {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.bottomMargin: 16

        Flickable {
            id: flick
            anchors.fill: parent
            anchors.margins: 16
            contentHeight: column.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column
                width: flick.width

                Item { width: 1; height: 16 }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    Accessible.role: Accessible.Heading
                    Accessible.name: "Location"
                    text: Theme.spaced("LOCATION")
                    color: Theme.accent
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                }

                // The location header.
                Text {
                    objectName: "noLocationText"
                    visible: !panel.hasState
                    Accessible.ignored: !visible
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "No location selected"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    color: "white"
                    font.pixelSize: 24
                    font.weight: Font.DemiBold
                }
                Row {
                    visible: panel.hasState
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 12
                    // The flag in a 30 by 30 box, fitted.
                    Item {
                        objectName: "flag"
                        readonly property string source: CountryInfo.flagSource(panel.code)
                        anchors.verticalCenter: parent.verticalCenter
                        width: 30
                        height: 30
                        FlagImage {
                            anchors.centerIn: parent
                            width: 30
                            height: 22.5
                            source: parent.source
                        }
                    }
                    Text {
                        objectName: "headerCountryText"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: "Location: " + panel.countryName
                        anchors.verticalCenter: parent.verticalCenter
                        text: panel.countryName.toUpperCase()
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                    }
                }

                Item { width: 1; height: 20 }
                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 180
                    height: 180
                    Image {
                        anchors.fill: parent
                        Accessible.ignored: true
                        source: Theme.picture("circle", Screen.devicePixelRatio)
                        sourceSize: Qt.size(180, 180)
                        fillMode: Image.PreserveAspectFit
                    }
                    Column {
                        anchors.centerIn: parent
                        Text {
                            objectName: "circleCountryText"
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text !== "" ? "Country: " + text : "No country"
                            // An empty value still takes its line (a positioner
                            // skips an item without width); a long one is cut
                            // short inside the circle, and its whole text is
                            // the tooltip and what a screen reader reads.
                            width: Math.min(Math.max(implicitWidth, 1), 150)
                            elide: Text.ElideRight
                            ToolTip.text: text
                            ToolTip.visible: truncated && circleCountryTextHover.hovered
                            HoverHandler { id: circleCountryTextHover }
                            height: Math.max(implicitHeight, circleLine.height)
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: panel.countryName
                            textFormat: Text.PlainText
                            color: Theme.accent
                            font.pixelSize: 14
                            font.weight: Font.Light
                        }
                        Text {
                            objectName: "circleStateText"
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text !== "" ? "Server: " + text : "No server"
                            // An empty value still takes its line (a positioner
                            // skips an item without width); a long one is cut
                            // short inside the circle, and its whole text is
                            // the tooltip and what a screen reader reads.
                            width: Math.min(Math.max(implicitWidth, 1), 150)
                            elide: Text.ElideRight
                            ToolTip.text: text
                            ToolTip.visible: truncated && circleStateTextHover.hovered
                            HoverHandler { id: circleStateTextHover }
                            height: Math.max(implicitHeight, circleLine.height)
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: panel.hasState ? panel.screenState.hostState : ""
                            textFormat: Text.PlainText
                            color: Theme.accent
                            font.pixelSize: 14
                            font.weight: Font.Light
                        }
                        Item { width: 1; height: 5 }
                        Text {
                            objectName: "clockText"
                            Accessible.role: Accessible.StaticText
                            Accessible.name: "Session time " + text
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: Connection.vpnDurationText
                            color: Theme.clock
                            font.pixelSize: 28
                            font.weight: Font.Bold
                        }
                        Item { width: 1; height: 18 }
                        Text {
                            objectName: "addressText"
                            Accessible.role: Accessible.StaticText
                            Accessible.name: "Public address " + text
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: panel.ipAddress !== "" ? panel.ipAddress : "Fetching..."
                            textFormat: Text.PlainText
                            color: Theme.accent
                            font.pixelSize: 14
                        }
                    }
                }

                Item { width: 1; height: 24 }
                Text {
                    objectName: "statusText"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Status: " + text
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: panel.statusWord
                    color: panel.connected ? Theme.connectedText
                                           : panel.statusWord === "DISCONNECTED" ? Theme.disconnectedText : Theme.blockedText
                    font.pixelSize: 20
                    font.weight: Font.DemiBold
                }
                Text {
                    objectName: "blockedText"
                    visible: panel.blocked
                    width: parent.width
                    topPadding: 6
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Accessible.ignored: !visible
                    text: "Traffic is blocked until you reconnect or disconnect"
                    textFormat: Text.PlainText
                    color: Theme.nearWhite
                    font.pixelSize: 13
                }
                HealthLine {
                    width: parent.width
                    pageState: panel.screenState ? panel.screenState.locationsPage : null
                }
                Text {
                    objectName: "bypassingText"
                    visible: text !== ""
                    width: parent.width
                    topPadding: 6
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Accessible.ignored: !visible
                    text: BypassingApps.panelText
                    textFormat: Text.PlainText
                    color: Theme.accent
                    font.pixelSize: 13
                }
                ProtectionLine {}

                Item { width: 1; height: 36 }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 25
                    Repeater {
                        model: [
                            { caption: "UP", name: "uploadText", spoken: "Uploaded" },
                            { caption: "DOWN", name: "downloadText", spoken: "Downloaded" }
                        ]
                        Column {
                            width: 100
                            Text {
                                width: parent.width
                                text: modelData.caption
                                // Read with its value below.
                                Accessible.ignored: true
                                color: Theme.accent
                                font.pixelSize: 12
                                horizontalAlignment: Text.AlignHCenter
                            }
                            Text {
                                objectName: modelData.name
                                Accessible.role: Accessible.StaticText
                                Accessible.name: modelData.spoken + " " + text
                                width: parent.width
                                text: Connection[modelData.name]
                                textFormat: Text.PlainText
                                color: Theme.nearWhite
                                font.pixelSize: 16
                                font.weight: Font.DemiBold
                                horizontalAlignment: Text.AlignHCenter
                            }
                        }
                    }
                }

                Item { width: 1; height: 24 }
                AbstractButton {
                    id: button
                    objectName: "connectButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.max(0, column.width - 100)
                    height: 42
                    padding: 0
                    focusPolicy: Qt.StrongFocus
                    property string label: panel.connected ? "DISCONNECT" : "CONNECT"
                    readonly property color color: panel.connected ? Theme.disconnectButton : Theme.connectButton
                    text: label
                    Accessible.name: label
                    contentItem: Item {}
                    background: Rectangle {
                        radius: 8
                        color: button.color
                        FocusFrame { control: button; radius: 11 }
                    }
                    onClicked: Connection.press()
                    Text {
                        anchors.centerIn: parent
                        text: button.label
                        color: "white"
                        font.pixelSize: 16
                        font.weight: panel.connected ? Font.Medium : Font.Normal
                    }
                }
                // While blocked, CONNECT brings the tunnel back and this
                // lifts the block; while reconnecting, this ends it.
                AbstractButton {
                    id: liftButton
                    objectName: "liftBlockButton"
                    visible: panel.blocked || Connection.state === ConnectionState.Reconnecting
                    anchors.horizontalCenter: parent.horizontalCenter
                    topPadding: 10
                    bottomPadding: 2
                    focusPolicy: Qt.StrongFocus
                    text: "Disconnect"
                    Accessible.name: text
                    Accessible.ignored: !visible
                    contentItem: Text {
                        text: liftButton.text
                        textFormat: Text.PlainText
                        color: Theme.accent
                        font.pixelSize: 14
                        font.underline: true
                        FocusFrame { control: liftButton; radius: 4 }
                    }
                    background: Item {}
                    onClicked: Connection.disconnectTunnel()
                }
                Item { width: 1; height: 16 }
            }
        }
    }
}
