import QtQuick

// The ring around a control that the keyboard (Tab) reached. Pointer use
// never shows it, so the mouse look stays as it is.
Rectangle {
    property Item control

    anchors.fill: parent
    anchors.margins: -3
    color: "transparent"
    border.width: 2
    border.color: "#FFD54F"
    visible: control !== null && control.visualFocus
}
