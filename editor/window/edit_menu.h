#pragma once

#include <QMainWindow>
#include <QObject>
#include <memory>
#include <optional>

#include "core/editor_state.h"
#include "core/editor_view.h"
#include "window/document_history.h"
#include "window/user_questions.h"

namespace lavrix {

// The "&Editar" menu: undo and redo of the layout's changes, and the tools for the page shown.
class EditMenu : public QObject {
  Q_OBJECT

 public:
  // Puts the menu after "&Arquivo" and connects its items.
  EditMenu(QMainWindow& window, EditorState& state, EditorView& view, DocumentHistory& history,
           std::shared_ptr<UserQuestions> questions);

  void LimparPagina_Click();
  void CopiarPagina_Click();
  void TrocarPagina_Click();

 private:
  // Whether the layout may be edited; otherwise the user is told why not.
  bool MayUsePageTools();
  // The other page (0-3) the user chose; nullopt on cancel.
  std::optional<int> ChooseOtherPage(const QString& title);

  QMainWindow& window_;
  EditorState& state_;
  EditorView& view_;
  DocumentHistory& history_;
  std::shared_ptr<UserQuestions> questions_;
};

}  // namespace lavrix
