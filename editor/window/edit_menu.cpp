/*
 * Builds the Editar menu and connects its items. Undo and redo go to DocumentHistory and are
 * enabled only when the history allows them and the stack has a step that way. Each of the three
 * page tools checks that editing is allowed, asks the user through UserQuestions, and runs its
 * change inside history_.Record so that it becomes one undo step.
 */
#include "window/edit_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <vector>

#include "keys/matrix_editing.h"
#include "keys/page_tools.h"
#include "window/editor_messages.h"

namespace lavrix {
namespace {

using velmar::platform::MessageIcon;

QAction* AddItem(QMenu& menu, const QString& name, const QString& caption,
                 const QKeySequence& shortcut = {}) {
  QAction* item = menu.addAction(caption);
  item->setObjectName(name);
  item->setShortcut(shortcut);
  return item;
}

}  // namespace

EditMenu::EditMenu(QMainWindow& window, EditorState& state, EditorView& view,
                   DocumentHistory& history, std::shared_ptr<UserQuestions> questions)
    : QObject(&window),
      window_(window),
      state_(state),
      view_(view),
      history_(history),
      questions_(std::move(questions)) {
  auto* menu = new QMenu("&Editar", &window);
  menu->setObjectName("Editar");
  menu->menuAction()->setObjectName("Editar");
  QMenuBar& bar = *window.menuBar();
  const QList<QAction*> menus = bar.actions();
  // The menu goes before the bar's second menu, so it lands right after the first; with fewer than
  // two menus it is appended at the end.
  bar.insertMenu(menus.size() > 1 ? menus[1] : nullptr, menu);

  QUndoStack& stack = history_.Stack();
  QAction* undo = AddItem(*menu, "Desfazer", "&Desfazer", QKeySequence::Undo);
  QAction* redo = AddItem(*menu, "Refazer", "&Refazer", QKeySequence("Ctrl+Y"));
  // This is worked out again whenever the stack's undo or redo state changes and each time the
  // menu opens.
  const auto enableUndoAndRedo = [this, &stack, undo, redo] {
    const bool allowed = history_.MayUndoOrRedo();
    undo->setEnabled(allowed && stack.canUndo());
    redo->setEnabled(allowed && stack.canRedo());
  };
  enableUndoAndRedo();
  connect(undo, &QAction::triggered, &history_, &DocumentHistory::Undo);
  connect(redo, &QAction::triggered, &history_, &DocumentHistory::Redo);
  connect(&stack, &QUndoStack::canUndoChanged, this, enableUndoAndRedo);
  connect(&stack, &QUndoStack::canRedoChanged, this, enableUndoAndRedo);
  // Editing may have been allowed or refused since, in the options or by Open.
  connect(menu, &QMenu::aboutToShow, this, enableUndoAndRedo);
  menu->addSeparator();
  connect(AddItem(*menu, "LimparPagina", "&Limpar página"), &QAction::triggered, this,
          &EditMenu::LimparPagina_Click);
  connect(AddItem(*menu, "CopiarPagina", "&Copiar página para..."), &QAction::triggered, this,
          &EditMenu::CopiarPagina_Click);
  connect(AddItem(*menu, "TrocarPagina", "&Trocar com a página..."), &QAction::triggered, this,
          &EditMenu::TrocarPagina_Click);
}

bool EditMenu::MayUsePageTools() {
  // Every page tool checks this first and shows a message rather than doing nothing without a
  // word.
  if (!MayEdit(state_)) {
    ShowMessage(kSaveRefusedText, kProtectedTitle, MessageIcon::None);
    return false;
  }
  return true;
}

std::optional<int> EditMenu::ChooseOtherPage(const QString& title) {
  std::vector<int> shown;
  // OtherPages gives 0-based pages; the user sees them 1-based, and the choice is turned back
  // before use, so a chosen 3 returns 2.
  for (int page : OtherPages(state_))
    shown.push_back(page + 1);
  if (shown.empty()) {
    ShowMessage("Este modelo tem uma página só.", kEditorTitle, MessageIcon::Information);
    return std::nullopt;
  }
  const auto chosen = questions_->ChoosePage(title, shown, &window_);
  if (!chosen) return std::nullopt;
  return *chosen - 1;
}

void EditMenu::LimparPagina_Click() {
  if (!MayUsePageTools()) return;
  // The confirmation names the current page 1-based.
  if (!questions_->ConfirmClearPage(state_.CurrentPage + 1, &window_)) return;
  // The caption refresh runs inside the same Record as the clearing, so the view follows the
  // cleared page within one step.
  history_.Record([this] {
    ClearCurrentPage(state_);
    RefreshPageCaptions(state_, view_);
  });
}

void EditMenu::CopiarPagina_Click() {
  if (!MayUsePageTools()) return;
  if (const auto page = ChooseOtherPage("Copiar página para")) {
    // Unlike clear and swap, the copy is not followed by a caption refresh.
    history_.Record([this, page] { CopyCurrentPageTo(state_, *page); });
  }
}

void EditMenu::TrocarPagina_Click() {
  if (!MayUsePageTools()) return;
  if (const auto page = ChooseOtherPage("Trocar com a página")) {
    history_.Record([this, page] {
      SwapCurrentPageWith(state_, *page);
      RefreshPageCaptions(state_, view_);
    });
  }
}

}  // namespace lavrix
