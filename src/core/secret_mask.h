#pragma once

#include <QString>

namespace corvanta {

// Replaces every secret in `text` by log::kMask, wherever it stands: the
// values of secret fields (token, password, private key, secret, session,
// cookie, and their spellings such as access_token, PrivateKey,
// private_key) in JSON ("token": "…"), as key=value or key: value (also
// with blanks around the sign, as in "PrivateKey = …"), the rest of an
// Authorization, Cookie or Set-Cookie header line, and any WireGuard key
// (32 bytes in base64) that is a value of any key. The rest stays as it was.
QString maskSecrets(const QString &text);

} // namespace corvanta
