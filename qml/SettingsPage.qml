import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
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
            // On lies towards the line's end: left in a right-to-left language.
            x: control.checked !== control.mirrored ? parent.width - width + 2 : -2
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
                    //: A heading in spaced capitals; write your language's own heading (spaced or not, as it reads best)
                    text: qsTr("S E T T I N G S")
                    color: Theme.accent
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    Accessible.role: Accessible.Heading
                    Accessible.name: qsTr("Settings")
                }
                Item { width: 1; height: 24 }

                RowLayout {
                    width: parent.width
                    Text {
                        objectName: "killSwitchLabel"
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: qsTr("Kill Switch")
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
                        Accessible.name: qsTr("Kill Switch")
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
                    label: qsTr("Block traffic without VPN at start-up")
                    hint: qsTr("From boot until you connect or disconnect. Needs an administrator's password")
                    checked: Connection.blockAtStartup
                    onToggledTo: (on) => { Connection.blockAtStartup = on }
                }
                Item { width: 1; height: 8 }
                SettingSwitch {
                    objectName: "allowLocalNetwork"
                    width: parent.width
                    label: qsTr("Allow local network")
                    hint: qsTr("Printers and file shares stay reachable")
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
                            //: The largest packet size through the tunnel (maximum transmission unit)
                            text: qsTr("MTU")
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            Accessible.ignored: true
                        }
                        Text {
                            width: parent.width
                            text: qsTr("Found from the network when empty; a fixed size for networks that need one")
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
                        //: Shown in the empty MTU field: the size is found automatically; a field 64 pixels wide
                        placeholderText: qsTr("Auto")
                        horizontalAlignment: TextInput.AlignRight
                        inputMethodHints: Qt.ImhDigitsOnly
                        // Digits only; empty is a value of its own (automatic).
                        validator: RegularExpressionValidator { regularExpression: /[0-9]{0,4}/ }
                        color: "white"
                        placeholderTextColor: Theme.nearWhite
                        Accessible.name: qsTr("MTU")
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
                    label: qsTr("Connect when Corvanta starts")
                    checked: Connection.connectAtStart
                    onToggledTo: (on) => { Connection.connectAtStart = on }
                }
                Item { width: 1; height: 6 }
                RowLayout {
                    width: parent.width
                    Text {
                        objectName: "notificationsLabel"
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: qsTr("Notifications")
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
                        Accessible.name: qsTr("Notifications")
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
                    label: qsTr("Privacy Policy")
                    onClicked: page.screenState.openWebsitePage("/policy/privacy")
                }
                Item { width: 1; height: 10 }
                LinkButton {
                    objectName: "termsLink"
                    width: parent.width
                    label: qsTr("Terms & Conditions")
                    onClicked: page.screenState.openWebsitePage("/policy/terms")
                }
                Item { width: 1; height: 14 }
                // The texts' language: the desktop's, or a shipped one by its own name.
                RowLayout {
                    width: parent.width
                    Text {
                        objectName: "languageLabel"
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: qsTr("Language")
                        color: "white"
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        Accessible.ignored: true
                    }
                    ComboBox {
                        id: languageChoice
                        objectName: "languageChoice"
                        Layout.preferredWidth: 200
                        Material.theme: Material.Dark
                        Material.accent: Theme.accent
                        textRole: "name"
                        valueRole: "code"
                        //: The first entry of the language choice: the language the desktop is set to
                        model: [{ code: "", name: qsTr("System language") }].concat(Language.languages)
                        // Shows the language in use, also after the list is made
                        // again in the new language.
                        function showChosen() { currentIndex = Math.max(0, indexOfValue(Language.chosen)) }
                        Component.onCompleted: showChosen()
                        onModelChanged: showChosen()
                        Connections {
                            target: Language
                            function onChanged() { languageChoice.showChosen() }
                        }
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: qsTr("Language")
                        onActivated: (index) => Language.choose(valueAt(index))
                    }
                }

                Item { width: 1; height: 18 }
                BypassAppsSection {
                    width: parent.width
                }
            }
        }
    }
}
