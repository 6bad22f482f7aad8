import QtQuick
import QtQuick.Controls
import Corvanta

Page {
    id: screen
    objectName: "homeScreen"

    property alias screenState: state

    HomeScreenState {
        id: state
    }

    background: Rectangle {
        color: "#040023"
        Image {
            anchors.fill: parent
            source: "qrc:/assets/images/bg.png"
            fillMode: Image.Stretch
            opacity: 0.9
        }
        Image {
            x: 100
            y: 100
            width: parent.width - 120
            source: "qrc:/assets/images/map.png"
            fillMode: Image.PreserveAspectFit
            opacity: 0.7
        }
    }
}
