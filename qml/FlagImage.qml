import QtQuick

// A country's flag. `source` is the URL that CountryInfo.flagSource gives: a
// packaged picture, or an empty text when there is none, in which case a
// neutral grey tile stands in its place. Every packaged flag is 4:3, so a
// caller that wants the height from the aspect ratio sets height: width * 0.75.
Item {
    id: flag

    property string source: ""
    readonly property bool missing: source === ""

    implicitWidth: 30
    implicitHeight: 15

    Image {
        anchors.fill: parent
        visible: !flag.missing
        source: flag.source
        fillMode: Image.Stretch
        smooth: true
        mipmap: true
    }

    Rectangle {
        anchors.fill: parent
        visible: flag.missing
        radius: Math.min(width, height) / 5
        color: "#59606e"
        opacity: 0.7
    }
}
