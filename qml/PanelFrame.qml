import QtQuick
import "Theme.js" as Theme

// The common frame of the side menu, the pages and the connection panel.
Rectangle {
    color: Theme.panelFill
    border.color: Theme.panelBorder
    border.width: 1
    radius: Theme.panelRadius
}
