#pragma once

#include "controller/tunnel/server_record.h"

#include <QString>

#include <optional>

namespace corvanta {

// Looks at every value of a server map that goes into the configuration
// text before the text is built. The values come from the backend: one with
// a line break could add lines of its own choosing (a second [Peer], a
// command to run), and the tunnel control of some platforms takes the text
// as it is.
class ConfigurationCheck {
public:
    // What is wrong with the map, as one sentence that names the entry but
    // never shows its value (it may be a key); no value when all is well.
    // Refused: a value holding a line break or another control character,
    // and a PrivateKey or PublicKey that is given but is not 32 bytes in
    // base64. (An empty one, when the credentials carried none, is left to
    // the tunnel control, which refuses it.)
    static std::optional<QString> problem(const ServerMap &map);

    static bool isWireGuardKey(const QString &value);
    static bool holdsControlCharacter(const QString &value);
};

} // namespace corvanta
