/*
 * Gives the New, Open, Save and manual items their desktop shortcuts, finding each item by object
 * name; a missing item is skipped.
 */
#include "window/menu_shortcuts.h"

#include <QAction>
#include <QKeySequence>
#include <utility>

namespace lavrix {

void AddMenuShortcuts(QWidget& window) {
  const std::pair<const char*, QKeySequence> shortcuts[] = {
      {"MNovo", QKeySequence("Ctrl+N")},
      {"Abrir", QKeySequence("Ctrl+O")},
      {"Salvar", QKeySequence("Ctrl+S")},
      {"AjudaLX", QKeySequence("F1")},
  };
  for (const auto& [name, keys] : shortcuts) {
    if (auto* item = window.findChild<QAction*>(name)) item->setShortcut(keys);
  }
}

}  // namespace lavrix
