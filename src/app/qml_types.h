#pragma once

namespace corvanta {

class App;

// Makes the screen's types and the process's context known to QML
// (module "Corvanta", singleton "AppContext").
void registerQmlTypes(App &app);

} // namespace corvanta
