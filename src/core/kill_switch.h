#pragma once

#include <QString>

#include <optional>

namespace corvanta {

// The user's kill-switch setting. The preference store keeps it as text,
// "yes" or "no", and nothing stored counts as "no". Any other text stays in
// the store as it is and reads as Unrecognised: the Settings page shows it
// off, yet a connection still takes the default routes, because only "no"
// itself turns the kill switch off.
enum class KillSwitch { Off, On, Unrecognised };

// The one translation between the setting and its stored text.
KillSwitch killSwitchFromStored(const std::optional<QString> &stored);
QString killSwitchStoredText(bool on);

} // namespace corvanta
