#include "app/qml_types.h"

#include "app/app.h"
#include "home/home_screen_state.h"

#include <QQmlEngine>

namespace corvanta {

void registerQmlTypes(App &app) {
    qmlRegisterType<HomeScreenState>("Corvanta", 1, 0, "HomeScreenState");
    qmlRegisterSingletonInstance<App>("Corvanta", 1, 0, "AppContext", &app);
}

} // namespace corvanta
