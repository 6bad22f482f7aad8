import QtQuick
import "Theme.js" as Theme
import QtQuick.Controls

// A single-line text field with a floating label and a rounded outline.
TextField {
    id: field
    property string label
    property color outlineColor: Theme.fieldOutline
    property color focusedOutlineColor: Theme.brightBlue

    color: "white"
    selectionColor: Theme.brightBlue
    selectedTextColor: "white"
    font.pixelSize: 16
    leftPadding: 20
    rightPadding: 20
    topPadding: 16
    bottomPadding: 16
    placeholderText: ""
    implicitHeight: 56
    Accessible.name: label

    readonly property bool floated: activeFocus || text.length > 0

    background: Item {
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            radius: 20
            border.width: field.activeFocus ? 2 : 1
            border.color: field.activeFocus ? field.focusedOutlineColor : field.outlineColor
        }
        // The label: inside the field while empty, on the outline otherwise.
        // It leads the line: on the right in a right-to-left language.
        Rectangle {
            x: field.LayoutMirroring.enabled ? parent.width - 14 - width : 14
            y: field.floated ? -height / 2 : (parent.height - height) / 2
            width: labelText.implicitWidth + 8
            height: labelText.implicitHeight
            color: field.floated ? Theme.backdrop : "transparent"
            radius: 4
            Text {
                id: labelText
                anchors.centerIn: parent
                text: field.label
                color: "white"
                font.pixelSize: field.floated ? 12 : 16
            }
        }
    }
}
