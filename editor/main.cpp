#include <QApplication>
#include <iostream>

#include "core/editor_usage.h"
#include "core/varno_binding.h"
#include "window/grava_form.h"
#include "window/library_message_boxes.h"
#include "window/qt_translations.h"
#include "window/ui_fonts.h"

namespace {

// Varno is looked for beside the module that holds this function: the editor itself.
void EditorAnchor() {}

}  // namespace

int main(int argc, char* argv[]) {
  // Before any window: the usage needs no display.
  if (argc > 1 && lavrix::AsksForUsage(argv[1])) {
    std::cout << lavrix::EditorUsage();
    return 0;
  }
  QApplication application(argc, argv);
  lavrix::InstallFontSubstitutes();
  const lavrix::QtTranslations translations;
  const lavrix::LibraryMessageBoxes messageBoxes;
  lavrix::VarnoBinding varno(reinterpret_cast<const void*>(&EditorAnchor));
  lavrix::GravaForm window(varno);
  window.Form_Load();
  window.show();
  // A layout given on the command line, as a file manager passes it.
  if (const QStringList arguments = QApplication::arguments(); arguments.size() > 1) {
    window.OpenGivenFile(arguments.at(1));
  }
  return application.exec();
}
