import QtQuick
import QtQuick.Shapes

// Outlined icons of the side menu, drawn on a 24 by 24 grid.
Item {
    id: icon
    // "location", "person", "settings" or "help"
    property string name
    property color color: "white"
    property real size: 20

    width: size
    height: size

    Shape {
        width: 24
        height: 24
        scale: icon.size / 24
        transformOrigin: Item.TopLeft
        antialiasing: true
        layer.enabled: true
        layer.samples: 4

        ShapePath {
            strokeColor: icon.color
            strokeWidth: 1.8
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: icon.outline(icon.name) }
        }
    }

    function gear() {
        // Eight teeth around a ring, and the hub.
        let d = ""
        const teeth = 8
        for (let i = 0; i < teeth * 2; ++i) {
            const a0 = (i - 0.5) * Math.PI / teeth
            const a1 = (i + 0.5) * Math.PI / teeth
            const r = i % 2 === 0 ? 9.5 : 7.2
            const p0 = [12 + r * Math.cos(a0), 12 + r * Math.sin(a0)]
            const p1 = [12 + r * Math.cos(a1), 12 + r * Math.sin(a1)]
            d += (i === 0 ? "M" : "L") + p0[0].toFixed(2) + " " + p0[1].toFixed(2)
            d += "L" + p1[0].toFixed(2) + " " + p1[1].toFixed(2)
        }
        d += "Z"
        d += "M15 12a3 3 0 1 1 -6 0a3 3 0 1 1 6 0Z"
        return d
    }

    function outline(which) {
        switch (which) {
        case "location":
            return "M12 2.5C8.4 2.5 5.5 5.4 5.5 9c0 4.9 6.5 12.5 6.5 12.5S18.5 13.9 18.5 9c0-3.6-2.9-6.5-6.5-6.5Z"
                 + "M14.5 9a2.5 2.5 0 1 1 -5 0a2.5 2.5 0 1 1 5 0Z"
        case "person":
            return "M16 8a4 4 0 1 1 -8 0a4 4 0 1 1 8 0Z"
                 + "M4.5 20.5v-1.3c0-2.6 3.4-4.7 7.5-4.7s7.5 2.1 7.5 4.7v1.3Z"
        case "settings":
            return gear()
        case "help":
            return "M21 12a9 9 0 1 1 -18 0a9 9 0 1 1 18 0Z"
                 + "M9.6 9.4a2.5 2.5 0 1 1 3.6 2.2c-0.7 0.4-1.2 1-1.2 1.8v0.6"
                 + "M12 16.6v0.4"
        }
        return ""
    }
}
