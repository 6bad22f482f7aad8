#pragma once

#include <QString>

namespace corvanta::tunnel_service {

// How the client and the tunnel service (corvanta-tunneld) find each other on
// the system bus. The installed D-Bus policy, activation file, systemd unit
// and polkit action repeat these names (dist/linux/).
inline const QString kBusName = QStringLiteral("com.corvanta.corvantavpn.Tunnel");
inline const QString kObjectPath = QStringLiteral("/com/corvanta/corvantavpn/Tunnel");
inline const QString kInterface = QStringLiteral("com.corvanta.corvantavpn.Tunnel");
// The polkit action every call is authorised for.
inline const QString kManageAction = QStringLiteral("com.corvanta.corvantavpn.manage-tunnel");
// The program's name, as the user sees it in messages and `ps`.
inline const QString kProgramName = QStringLiteral("corvanta-tunneld");

// Methods and members of the interface.
inline const QString kInitialize = QStringLiteral("Initialize");
inline const QString kStart = QStringLiteral("Start");
inline const QString kStop = QStringLiteral("Stop");
inline const QString kRemoveAdapters = QStringLiteral("RemoveAdapters");
inline const QString kDeleteService = QStringLiteral("DeleteService");
inline const QString kStageProperty = QStringLiteral("Stage");
inline const QString kInterfaceNameProperty = QStringLiteral("InterfaceName");
inline const QString kStageChangedSignal = QStringLiteral("StageChanged");

// The error a call gets when the service could not do what was asked; its
// message says why.
inline const QString kFailedError = QStringLiteral("com.corvanta.corvantavpn.Tunnel.Error.Failed");

// A start, stop or clean-up may wait for an administrator to authenticate.
constexpr int kCallTimeoutMs = 120000;

} // namespace corvanta::tunnel_service
