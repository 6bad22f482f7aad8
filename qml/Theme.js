.pragma library

// The common look: colours, radii and text helpers, named once.

var backdrop = "#ff040023"
var panelFill = "#4a040023"
var panelBorder = "#a83c3c3c"
var panelRadius = 15
var accent = "#ff6dd0fd"

var menuForeground = "#8affffff"
var appBar = "#ff303030"

var fieldOutline = "#772195f3"
var fieldOutlineFocusedPanel = "#ff66dafd"
var brightBlue = "#ff2196f3"
var spinner = "#ff66dafd"
var spinnerTrack = "#ff9e9e9e"
var gradientStart = "#ff2196f3"
var gradientEnd = "#ff1976d2"

var clock = "#ff1ba4e3"
var connectedText = "#ff1fbb24"
var disconnectedText = "#ffd51b46"
// Blocked, connecting or reconnecting while the kill switch holds traffic.
var blockedText = "#ffffb300"
var connectButton = "#ff0378ad"
var disconnectButton = "#fff44336"
var nearWhite = "#fff5f5f5"

var notification = "#ff2196f3"

// One of the client's own pictures, from the file made for the size the
// window draws it in, or from the one twice that size on a dense screen
// (`ratio`: Screen.devicePixelRatio).
function picture(name, ratio) {
    return "qrc:/assets/images/" + name + (ratio > 1 ? "@2x" : "") + ".png"
}

// "LOGIN" -> "L O G I N"
function spaced(text) {
    return text.split("").join(" ")
}

// Profile, Settings and Help pages, and the logout dialog.
var brightRed = "#fff44336"
var blueGrey = "#ff607d8b"
var nearBlack = "#dd000000"
var linkFill = "#17fdfcfc"
var linkBorder = "#21484848"   // 0x6F484848 at 30 % opacity
var switchTrackOn = "#806dd0fd"
var switchTrackOff = "#61ffffff"
var switchHandleOff = "#fffafafa"
var switchHandleBorder = "#33000000"
