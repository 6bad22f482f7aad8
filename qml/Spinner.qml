import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A busy spinner that exists only while it can be seen. A running indicator
// that gets hidden before it is told to stop (its dialog closes, its panel
// goes away) can keep asking the window for frames for as long as it exists;
// dropping the indicator when it is hidden ends its animation for sure.
Loader {
    id: spinner
    // The arc's colour.
    property color color: Material.accent

    // Not before the surrounding component is complete: a spinner made while
    // that one is still being made would be a nested creation.
    property bool ready: false
    active: ready && visible
    Component.onCompleted: ready = true
    sourceComponent: BusyIndicator {
        objectName: "busyIndicator"
        padding: 0
        running: true
        Material.accent: spinner.color
    }
}
