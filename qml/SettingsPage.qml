import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvanta
import "Theme.js" as Theme

// The kill switch, the connection's other switches, the notifications
// switch, the links to the privacy policy and terms, and the apps that
// bypass the VPN.
Item {
    id: page
    property var screenState

    objectName: "settingsPage"

    // Every build of the page reads the stored values afresh; the kill
    // switch keeps its position until the read delivers.
    Component.onCompleted: {
        if (screenState)
            screenState.readKillSwitch()
        NotificationsSetting.read()
    }
    Connections {
        target: page.screenState
        function onScreenChanged() {
            page.screenState.readKillSwitch()
            NotificationsSetting.read()
        }
    }

    // The track and handle of a switch, in the accent colour when on.
    component SwitchTrack: Rectangle {
        required property Switch control
        implicitWidth: 40
        implicitHeight: 16
        x: control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        color: control.checked ? Theme.switchTrackOn : Theme.switchTrackOff
        Rectangle {
            x: control.checked ? parent.width - width + 2 : -2
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            radius: 11
            color: control.checked ? Theme.accent : Theme.switchHandleOff
            border.color: Theme.switchHandleBorder
            border.width: 1
            Behavior on x { NumberAnimation { duration: 120 } }
        }
        FocusFrame { objectName: "focusFrame"; control: parent.control; radius: 14; anchors.margins: -6 }
    }

    PanelFrame {
        anchors.fill: parent

        Flickable {
            id: flick
            anchors.fill: parent
            anchors.leftMargin: 30
            anchors.topMargin: 30
            anchors.rightMargin: 30
            contentHeight: column.height + 16
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column
                width: flick.width

                // The logo, clipped to a circle.
                Canvas {
                    id: logo
                    readonly property string source: "qrc:/assets/images/app_log.png"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 80
                    height: 80
                    Accessible.ignored: true
                    Component.onCompleted: loadImage(source)
                    onImageLoaded: requestPaint()
                    onPaint: {
                        const ctx = getContext("2d")
                        ctx.reset()
                        ctx.beginPath()
                        ctx.arc(width / 2, height / 2, Math.min(width, height) / 2, 0, 2 * Math.PI)
                        ctx.closePath()
                        ctx.clip()
                        if (isImageLoaded(source))
                            ctx.drawImage(source, 0, 0, width, height)
                    }
                }
                Item { width: 1; height: 8 }
                Text {
                    objectName: "pageHeading"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: Theme.spaced("SETTINGS")
                    color: Theme.accent
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    Accessible.role: Accessible.Heading
                    Accessible.name: "Settings"
                }
                Item { width: 1; height: 24 }

                RowLayout {
                    width: parent.width
                    Text {
                        objectName: "killSwitchLabel"
                        Layout.fillWidth: true
                        text: "Kill Switch"
                        color: "white"
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        Accessible.ignored: true
                    }
                    Switch {
                        id: killSwitch
                        objectName: "killSwitch"
                        // Shows the stored value; a flip is stored first, and
                        // the rebuild that follows shows the new position.
                        checked: page.screenState ? page.screenState.killSwitchOn : false
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: "Kill Switch"
                        indicator: SwitchTrack { control: killSwitch }
                        onToggled: {
                            const wanted = checked
                            checked = Qt.binding(() => page.screenState ? page.screenState.killSwitchOn : false)
                            page.screenState.flipKillSwitch(wanted)
                        }
                    }
                }

                Item { width: 1; height: 8 }
                SettingSwitch {
                    objectName: "blockAtStartup"
                    width: parent.width
                    label: "Block traffic without VPN at start-up"
                    hint: "From boot until you connect or disconnect. Needs an administrator's password"
                    checked: Connection.blockAtStartup
                    onToggledTo: (on) => { Connection.blockAtStartup = on }
                }
                Item { width: 1; height: 8 }
                SettingSwitch {
                    objectName: "allowLocalNetwork"
                    width: parent.width
                    label: "Allow local network"
                    hint: "Printers and file shares stay reachable"
                    checked: Connection.allowLocalNetwork
                    onToggledTo: (on) => { Connection.allowLocalNetwork = on }
                }
                Item { width: 1; height: 8 }
                RowLayout {
                    width: parent.width
                    Column {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 0
                        spacing: 2
                        Text {
                            width: parent.width
                            wrapMode: Text.WordWrap
                            text: "MTU"
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            Accessible.ignored: true
                        }
                        Text {
                            width: parent.width
                            text: "Found from the network when empty; a fixed size for networks that need one"
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            color: Theme.nearWhite
                            font.pixelSize: 11
                            Accessible.ignored: true
                        }
                    }
                    TextField {
                        id: mtuField
                        objectName: "fixedMtuField"
                        Layout.preferredWidth: 64
                        text: Connection.fixedMtu > 0 ? String(Connection.fixedMtu) : ""
                        placeholderText: "Auto"
                        horizontalAlignment: TextInput.AlignRight
                        inputMethodHints: Qt.ImhDigitsOnly
                        // Digits only; empty is a value of its own (automatic).
                        validator: RegularExpressionValidator { regularExpression: /[0-9]{0,4}/ }
                        color: "white"
                        placeholderTextColor: Theme.nearWhite
                        Accessible.name: "MTU"
                        // Kept once typed out: empty for automatic, or a size
                        // in range; anything else shows the kept value again.
                        onEditingFinished: {
                            const size = text === "" ? 0 : parseInt(text)
                            if (size === 0 || (size >= Connection.minimumMtu && size <= Connection.maximumMtu))
                                Connection.fixedMtu = size
                            text = Qt.binding(() => Connection.fixedMtu > 0 ? String(Connection.fixedMtu) : "")
                        }
                    }
                }
                Item { width: 1; height: 8 }
                SettingSwitch {
                    objectName: "connectAtStart"
                    width: parent.width
                    label: "Connect when Corvanta starts"
                    checked: Connection.connectAtStart
                    onToggledTo: (on) => { Connection.connectAtStart = on }
                }
                Item { width: 1; height: 6 }
                RowLayout {
                    width: parent.width
                    Text {
                        objectName: "notificationsLabel"
                        Layout.fillWidth: true
                        text: "Notifications"
                        color: "white"
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        Accessible.ignored: true
                    }
                    Switch {
                        id: notificationsSwitch
                        objectName: "notificationsSwitch"
                        // Shows the stored value; a flip is stored at once.
                        checked: NotificationsSetting.on
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: "Notifications"
                        indicator: SwitchTrack { control: notificationsSwitch }
                        onToggled: {
                            const wanted = checked
                            checked = Qt.binding(() => NotificationsSetting.on)
                            NotificationsSetting.setOn(wanted)
                        }
                    }
                }

                Item { width: 1; height: 14 }
                LinkButton {
                    objectName: "privacyPolicyLink"
                    width: parent.width
                    label: "Privacy Policy"
                    onClicked: page.screenState.openWebsitePage("/policy/privacy")
                }
                Item { width: 1; height: 10 }
                LinkButton {
                    objectName: "termsLink"
                    width: parent.width
                    label: "Terms & Conditions"
                    onClicked: page.screenState.openWebsitePage("/policy/terms")
                }

                Item { width: 1; height: 18 }
                BypassAppsSection {
                    width: parent.width
                }
            }
        }
    }
}
