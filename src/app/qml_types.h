#pragma once

class QQmlEngine;

namespace corvanta {

class App;

// Makes the screen's types and the process's context known to QML
// (module "Corvanta", singleton "AppContext").
void registerQmlTypes(App &app);

// Gives `engine` the window's image providers (the apps' icons).
void addImageProviders(QQmlEngine &engine);

// The engine's texts follow each change of the translators (a language
// chosen, the desktop's applied): every qsTr is read again.
void followLanguage(QQmlEngine &engine);

} // namespace corvanta
