#include "app/registrations.h"

#include "app/app.h"

namespace corvanta {

void registerServices(App &app, RegistrationStage stage) {
    Q_UNUSED(app);
    Q_UNUSED(stage);
}

} // namespace corvanta
