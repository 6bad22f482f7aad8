import QtQuick

// One account value: the label with its colon on the left two fifths, the
// value right-aligned on the right three fifths, each with an 8-pixel margin.
// The value is shown exactly as stored, as plain text.
Item {
    id: row
    property string label
    property string value

    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight) + 16
    Accessible.role: Accessible.StaticText
    //: Read by screen readers: %1 is the row's label (Email, Phone ...), %2 its value
    Accessible.name: qsTr("%1: %2").arg(label).arg(value)

    Text {
        id: labelText
        objectName: row.objectName + "Label"
        // The label leads: on the right in a right-to-left language.
        x: row.LayoutMirroring.enabled ? row.width * 3 / 5 + 8 : 8
        y: 8
        width: row.width * 2 / 5 - 16
        //: A label before its value ("Email:"); %1 is the label
        text: qsTr("%1:").arg(row.label)
        textFormat: Text.PlainText
        color: "white"
        opacity: 0.7
        font.pixelSize: 14
        font.weight: Font.Medium
        // A narrow column shrinks the label rather than breaking the word.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 9
        Accessible.ignored: true
    }
    Text {
        id: valueText
        objectName: row.objectName + "Value"
        x: row.LayoutMirroring.enabled ? 8 : row.width * 2 / 5 + 8
        y: 8
        width: row.width * 3 / 5 - 16
        text: row.value
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 14
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        Accessible.ignored: true
    }
}
