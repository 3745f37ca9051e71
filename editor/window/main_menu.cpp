/*
 * Builds the main menu bar in its fixed order and returns the actions that other code connects to.
 * Every menu and item gets an object name, which is how other code finds them with findChild. The
 * model menus are built from catalogue order lists, where an empty name stands for a separator.
 */
#include "window/main_menu.h"

#include <QMenu>

#include "core/model_catalogue.h"
#include "window/qt_text.h"

namespace lavrix {
namespace {

QMenu* AddMenu(QMenuBar& bar, const QString& name, const QString& caption) {
  QMenu* menu = bar.addMenu(caption);
  menu->setObjectName(name);
  // The menu's action gets the same name, so findChild<QAction*> finds the menu too, as the
  // legends menu does for Ajuda.
  menu->menuAction()->setObjectName(name);
  return menu;
}

QAction* AddItem(QMenu& menu, const QString& name, const QString& caption) {
  QAction* item = menu.addAction(caption);
  item->setObjectName(name);
  return item;
}

void AddModelItems(QMenu& menu, const std::vector<std::string_view>& order, MainMenu& result) {
  for (std::string_view name : order) {
    if (name.empty()) {
      menu.addSeparator();
      continue;
    }
    // Every non-empty name in the order must be in the catalogue, because the result is
    // dereferenced directly.
    const ModelRow& row = *FindModelItem(name);
    QAction* item = menu.addAction(ToQString(row.menuCaption));
    item->setObjectName(ToQString(name));
    item->setCheckable(true);
    // A hidden model item is also disabled, so it cannot be triggered while unseen.
    item->setVisible(!row.hiddenInMenu);
    item->setEnabled(!row.hiddenInMenu);
    // Both model menus fill the same map; if a name appeared in both orders, emplace keeps the
    // first action.
    result.models.emplace(std::string(name), item);
  }
}

}  // namespace

MainMenu BuildMainMenu(QMenuBar& bar) {
  MainMenu result;

  QMenu* arquivo = AddMenu(bar, "Arquivo", "&Arquivo");
  AddItem(*arquivo, "MNovo", "&Novo");
  AddItem(*arquivo, "Abrir", "A&brir ...");
  result.salvar = AddItem(*arquivo, "Salvar", "&Salvar");
  result.salvarComo = AddItem(*arquivo, "SalvarComo", "Salvar &Como ...");
  arquivo->addSeparator();
  AddItem(*arquivo, "Importar", "&Importar");
  AddItem(*arquivo, "Opcoes", "&Opções");
  arquivo->addSeparator();
  result.sair = AddItem(*arquivo, "Sair", "Sai&r");
  // Writing goes through the button; this item is never available.
  QAction* gravar = AddItem(*arquivo, "GravarTeclado", "Gravar &Teclado");
  gravar->setVisible(false);
  gravar->setEnabled(false);

  AddModelItems(*AddMenu(bar, "MModelo", "&Modelo"), ModelMenuOrder(), result);

  QMenu* pagina = AddMenu(bar, "MPagina", "&Pagina");
  for (int page = 1; page <= kPageCount; ++page) {
    QAction* item =
        AddItem(*pagina, QString("Paginam%1").arg(page), QString("Pagina &%1").arg(page));
    item->setCheckable(true);
    result.pages[page - 1] = item;
  }

  AddModelItems(*AddMenu(bar, "GeraVly", "&Gera VLY Ruvo's"), GenerateOnlyMenuOrder(), result);

  QMenu* ferramentas = AddMenu(bar, "Ferramentas", "&Ferramentas");
  result.testarTeclado = AddItem(*ferramentas, "TestarTeclado", "&Testar teclado");

  QMenu* ajuda = AddMenu(bar, "Ajuda", "Aju&da");
  result.ajudaLavrix = AddItem(*ajuda, "AjudaLX", "Ajuda &Lavrix");
  result.sobre = AddItem(*ajuda, "SobreLX", "So&bre ...");
  return result;
}

}  // namespace lavrix
