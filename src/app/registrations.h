#pragma once

namespace corvanta {

class App;

enum class RegistrationStage { beforeStores, afterStores };

// The registry entries of the backend client, the repositories and the
// controllers, in the order `init` makes them.
void registerServices(App &app, RegistrationStage stage);

} // namespace corvanta
