#include "core/switch_setting.h"

namespace corvanta {
namespace {
const QString kOn = QStringLiteral("yes");
const QString kOff = QStringLiteral("no");
} // namespace

QString switchStoredText(bool on) {
    return on ? kOn : kOff;
}

bool switchStoredOn(const std::optional<QString> &stored) {
    return stored == kOn;
}

KillSwitch killSwitchFromStored(const std::optional<QString> &stored) {
    if (switchStoredOn(stored))
        return KillSwitch::On;
    if (stored.value_or(kOff) == kOff)
        return KillSwitch::Off;
    return KillSwitch::Unrecognised;
}

} // namespace corvanta
