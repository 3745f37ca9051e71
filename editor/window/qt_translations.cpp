/*
 * Loads Qt's Brazilian Portuguese qtbase translations from the installed Qt translations path and
 * installs them application-wide for the object's lifetime.
 */
#include "window/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace lavrix {

QtTranslations::QtTranslations() {
  loaded_ = translator_.load(QLocale(QLocale::Portuguese, QLocale::Brazil), "qtbase", "_",
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
            QCoreApplication::installTranslator(&translator_);
}

QtTranslations::~QtTranslations() {
  // Removes only a translator that the constructor managed to install.
  if (loaded_) QCoreApplication::removeTranslator(&translator_);
}

}  // namespace lavrix
