import QtQuick
import QtQuick.Controls

// A modal spinner over the dimmed screen; a click outside does not close it.
Popup {
    id: dialog
    objectName: "progressDialog"
    modal: true
    dim: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: Overlay.overlay
    padding: 0
    background: Item {}

    Spinner {
        Accessible.role: Accessible.Indicator
        Accessible.name: qsTr("Please wait")
        width: 48
        height: 48
    }
}
