/*
 * Builds the editor's main menu bar and maps each named item to the title of the menu holding it,
 * with its access marks removed.
 */
#include "menu_titles.h"

#include <QMenu>
#include <QMenuBar>

#include "core/access_marks.h"
#include "window/main_menu.h"

namespace lavrix::manual {

std::map<std::string, std::string, std::less<>> MenuTitlesOfItems() {
  QMenuBar bar;
  BuildMainMenu(bar);
  std::map<std::string, std::string, std::less<>> titles;
  for (const QMenu* menu : bar.findChildren<QMenu*>()) {
    for (const QAction* item : menu->actions()) {
      // Items without a name are skipped. A name found in two menus keeps the title of the menu
      // found later.
      if (!item->objectName().isEmpty()) {
        titles[item->objectName().toStdString()] = WithoutAccessMarks(menu->title().toStdString());
      }
    }
  }
  return titles;
}

}  // namespace lavrix::manual
