import QtQuick
import "Theme.js" as Theme

// Links to the product's wiki and support pages.
Item {
    id: page
    property var screenState

    objectName: "helpPage"

    PanelFrame {
        anchors.fill: parent

        Flickable {
            id: flick
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            anchors.topMargin: 30
            contentHeight: column.height + 16
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column
                width: flick.width

                Text {
                    objectName: "pageHeading"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, parent.width)
                    text: qsTr("Have a question?")
                    color: Theme.accent
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, parent.width)
                    //: "wiqi" is how the product writes its wiki
                    text: qsTr("We might have the answer in our wiqi")
                    color: Theme.accent
                    font.pixelSize: 16
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Item { width: 1; height: 36 }
                LinkButton {
                    objectName: "wikiLink"
                    width: parent.width
                    label: qsTr("Browse wiki")
                    semiBold: true
                    onClicked: page.screenState.openWebsitePage("/wiki/0")
                }
                Item { width: 1; height: 16 }
                LinkButton {
                    objectName: "helpLink"
                    width: parent.width
                    label: qsTr("Get help now")
                    semiBold: true
                    onClicked: page.screenState.openWebsitePage("/login")
                }
                Item { width: 1; height: 16 }
                LinkButton {
                    objectName: "diagnosticsLink"
                    width: parent.width
                    label: qsTr("Save diagnostics…")
                    semiBold: true
                    onClicked: diagnosticsDialog.open()
                }
            }
        }
    }

    DiagnosticsDialog {
        id: diagnosticsDialog
    }
}
