#pragma once

#include <QString>

#include <optional>

namespace corvanta {

// The preference store keeps each on/off setting as the text "yes" or "no";
// these functions are the one translation between the two.

// "yes" for on, "no" for off.
QString switchStoredText(bool on);
// On exactly for "yes": nothing stored, "no" and any other text read as off.
bool switchStoredOn(const std::optional<QString> &stored);
// Off exactly for "no", for a setting that is on until turned off.
bool switchStoredOff(const std::optional<QString> &stored);

// The user's kill-switch setting. Nothing stored counts as "no". Any other
// text than "yes" or "no" stays in the store as it is and reads as
// Unrecognised: the Settings page shows it off, yet a connection still takes
// the default routes, because only "no" itself turns the kill switch off.
enum class KillSwitch { Off, On, Unrecognised };

KillSwitch killSwitchFromStored(const std::optional<QString> &stored);

} // namespace corvanta
