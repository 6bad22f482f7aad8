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
        // Named in the language of the moment: read again at each change.
        void Language.chosen
        const name = CountryInfo.name(code)
        return name !== "" ? name : code
    }
    readonly property bool connected: Connection.isConnected
    readonly property bool blocked: Connection.state === ConnectionState.Blocked
    // The status line: the connected flag's two words, and the words of the
    // states where traffic is held or the tunnel is being brought back.
    readonly property bool showsDisconnected: statusWord === disconnectedWord
    readonly property string disconnectedWord: qsTr("DISCONNECTED")
    readonly property string statusWord: {
        if (connected)
            //: The connection's status line, in capitals
            return qsTr("CONNECTED")
        switch (Connection.state) {
        case ConnectionState.Blocked:
            //: The connection's status line: the kill switch holds all traffic
            return qsTr("BLOCKED")
        case ConnectionState.Reconnecting:
            return qsTr("RECONNECTING")
        case ConnectionState.Connecting:
            return Connection.trafficHeld ? qsTr("CONNECTING") : disconnectedWord
        case ConnectionState.Disconnecting:
            return Connection.trafficHeld ? qsTr("DISCONNECTING") : disconnectedWord
        }
        return disconnectedWord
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
                    Accessible.name: qsTr("Location")
                    //: A heading in spaced capitals; write your language's own heading (spaced or not, as it reads best)
                    text: qsTr("L O C A T I O N")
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
                    // A longer translation takes a second line.
                    width: Math.min(implicitWidth, parent.width)
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("No location selected")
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
                        Accessible.name: qsTr("Location: %1").arg(panel.countryName)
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
                            Accessible.name: text !== "" ? qsTr("Country: %1").arg(text) : qsTr("No country")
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
                            Accessible.name: text !== "" ? qsTr("Server: %1").arg(text) : qsTr("No server")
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
                            //: Read by screen readers; %1 is the session clock
                            Accessible.name: qsTr("Session time %1").arg(text)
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
                            //: Read by screen readers; %1 is the public IP address
                            Accessible.name: qsTr("Public address %1").arg(text)
                            anchors.horizontalCenter: parent.horizontalCenter
                            //: Shown in place of the public IP address while it is looked up
                            text: panel.ipAddress !== "" ? panel.ipAddress : qsTr("Fetching...")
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
                    Accessible.name: qsTr("Status: %1").arg(text)
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: panel.statusWord
                    color: panel.connected ? Theme.connectedText
                                           : panel.showsDisconnected ? Theme.disconnectedText : Theme.blockedText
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
                    text: qsTr("Traffic is blocked until you reconnect or disconnect")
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
                            //: Caption above the count of bytes sent, in capitals; about 10 letters at most
                            { caption: qsTr("UP"), name: "uploadText", spoken: qsTr("Uploaded %1") },
                            //: Caption above the count of bytes received, in capitals; about 10 letters at most
                            { caption: qsTr("DOWN"), name: "downloadText", spoken: qsTr("Downloaded %1") }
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
                                Accessible.name: modelData.spoken.arg(text)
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
                    //: The one big button, in capitals
                    property string label: panel.connected ? qsTr("DISCONNECT") : qsTr("CONNECT")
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
                    //: A link below the big button that ends a reconnect or lifts the kill switch's block
                    text: qsTr("Disconnect")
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
