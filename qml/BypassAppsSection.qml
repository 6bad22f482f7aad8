import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvanta
import "Theme.js" as Theme

// The Settings page's "Apps that bypass the VPN": the account's chosen apps,
// each started outside the tunnel or removed, and a list of the installed
// applications to add one from.
Column {
    id: section
    objectName: "bypassApps"
    spacing: 6

    BypassAppsSettings { id: apps }
    Component.onCompleted: apps.read()

    // A small text button of the section.
    component SectionButton: Button {
        id: button
        flat: true
        focusPolicy: Qt.StrongFocus
        padding: 6
        implicitHeight: 30
        contentItem: Text {
            text: button.text
            textFormat: Text.PlainText
            color: Theme.accent
            font.pixelSize: 12
            font.weight: Font.DemiBold
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 6
            color: button.hovered ? Theme.linkFill : "transparent"
            FocusFrame { objectName: "focusFrame"; control: button; radius: 8; anchors.margins: -2 }
        }
    }

    Text {
        width: parent.width
        wrapMode: Text.WordWrap
        text: qsTr("Apps that bypass the VPN")
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 15
        font.weight: Font.DemiBold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Text {
        width: parent.width
        wrapMode: Text.WordWrap
        text: qsTr("Started from here or from the tray, they connect without the VPN, also while traffic is blocked")
        textFormat: Text.PlainText
        color: Theme.nearWhite
        font.pixelSize: 11
        Accessible.ignored: true
    }
    Text {
        objectName: "noBypassApps"
        visible: apps.chosenApps.length === 0
        width: parent.width
        topPadding: 4
        text: qsTr("No apps chosen")
        textFormat: Text.PlainText
        color: Theme.menuForeground
        font.pixelSize: 12
    }
    Repeater {
        model: apps.chosenApps
        delegate: RowLayout {
            required property var modelData
            required property int index
            objectName: "bypassApp:" + modelData.id
            width: section.width
            spacing: 10
            AppIcon {
                icon: modelData.icon
                name: modelData.name
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
            }
            Text {
                Layout.fillWidth: true
                text: modelData.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: "white"
                font.pixelSize: 14
                Accessible.ignored: true
            }
            SectionButton {
                objectName: "startBypassApp"
                text: qsTr("Start")
                Accessible.name: qsTr("Start %1 outside the VPN").arg(modelData.name)
                onClicked: apps.start(modelData.id)
            }
            SectionButton {
                objectName: "removeBypassApp"
                text: qsTr("Remove")
                Accessible.name: qsTr("Remove %1").arg(modelData.name)
                onClicked: apps.remove(modelData.id)
            }
        }
    }
    ComboBox {
        id: chooser
        objectName: "addBypassApp"
        width: Math.min(parent.width, 320)
        enabled: !apps.full && apps.availableApps.length > 0
        model: apps.availableApps
        textRole: "name"
        valueRole: "id"
        currentIndex: -1
        displayText: qsTr("Add an app…")
        focusPolicy: Qt.StrongFocus
        Accessible.name: qsTr("Add an app that bypasses the VPN")
        contentItem: Text {
            leftPadding: 12
            rightPadding: chooser.indicator.width
            text: chooser.displayText
            textFormat: Text.PlainText
            color: chooser.enabled ? Theme.accent : Theme.menuForeground
            font.pixelSize: 13
            font.weight: Font.DemiBold
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        background: Rectangle {
            implicitHeight: 38
            radius: 8
            color: Theme.linkFill
            border.color: Theme.panelBorder
            border.width: 1
            FocusFrame { objectName: "focusFrame"; control: chooser; radius: 10; anchors.margins: -3 }
        }
        popup.background: Rectangle {
            radius: 8
            color: Theme.nearBlack
            border.color: Theme.panelBorder
        }
        delegate: ItemDelegate {
            required property var modelData
            required property int index
            width: chooser.width
            highlighted: chooser.highlightedIndex === index
            contentItem: RowLayout {
                spacing: 10
                AppIcon {
                    icon: modelData.icon
                    name: modelData.name
                    Layout.preferredWidth: 22
                    Layout.preferredHeight: 22
                }
                Text {
                    Layout.fillWidth: true
                    text: modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: "white"
                    font.pixelSize: 13
                }
            }
        }
        onActivated: (index) => {
            apps.add(apps.availableApps[index].id)
            currentIndex = -1
        }
    }
}
