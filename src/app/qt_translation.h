#pragma once

class QCoreApplication;
class QTranslator;

// Qt's own texts (the buttons of every question, the file dialogs, the
// colour chooser) in Japanese whatever the system's language: loads Qt's
// Japanese translation into `translator` and installs it in the application
// for as long as the translator lives. False when no translation is found;
// those texts then stay as Qt writes them.
bool install_qt_japanese(QCoreApplication &app, QTranslator &translator);
