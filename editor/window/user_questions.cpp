/*
 * Asks the editor's questions through message boxes and an input dialog. Each button's text is set
 * here in Portuguese, so the wording does not depend on Qt's translations. Each method runs its
 * dialog modally and maps the clicked button back to an answer.
 */
#include "window/user_questions.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include "window/editor_messages.h"
#include "window/qt_text.h"

namespace lavrix {
namespace {

QString PageCaption(int page) {
  return QString("Pagina %1").arg(page);
}

}  // namespace

void SetPortugueseButtons(QInputDialog& dialog) {
  dialog.setOkButtonText("OK");
  dialog.setCancelButtonText("Cancelar");
}

SaveAnswer MessageBoxQuestions::AskToSave(const QString& name, bool maySave, QWidget* parent) {
  QMessageBox box(
      QMessageBox::Warning, ToQString(kEditorTitle),
      maySave ? QString("Salvar as alterações em %1?").arg(name)
              : QString("Este layout não pode ser salvo. Descartar as alterações em %1?").arg(name),
      QMessageBox::NoButton, parent);
  // When saving is not allowed there is no Sim button, so save stays null and the first check
  // below cannot match.
  QPushButton* save = maySave ? box.addButton("Sim", QMessageBox::YesRole) : nullptr;
  QPushButton* discard = box.addButton(maySave ? "Não" : "Descartar", QMessageBox::NoRole);
  QPushButton* cancel = box.addButton("Cancelar", QMessageBox::RejectRole);
  // Enter saves when saving is possible and cancels otherwise, so a stray Enter never discards a
  // layout that cannot be saved.
  box.setDefaultButton(maySave ? save : cancel);
  box.setEscapeButton(cancel);
  box.exec();
  if (save && box.clickedButton() == save) return SaveAnswer::Save;
  if (box.clickedButton() == discard) return SaveAnswer::Discard;
  // Cancelar, Escape and closing the box all end here as Cancel.
  return SaveAnswer::Cancel;
}

bool MessageBoxQuestions::ConfirmClearPage(int page, QWidget* parent) {
  QMessageBox box(QMessageBox::Question, "Limpar página",
                  QString("Apagar todas as teclas da página %1?").arg(page), QMessageBox::NoButton,
                  parent);
  QPushButton* yes = box.addButton("Sim", QMessageBox::YesRole);
  QPushButton* no = box.addButton("Não", QMessageBox::NoRole);
  // Não is both the default and the escape button, so clearing the page needs an explicit Sim.
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

std::optional<int> MessageBoxQuestions::ChoosePage(const QString& title,
                                                   const std::vector<int>& pages, QWidget* parent) {
  QStringList captions;
  for (int page : pages)
    captions << PageCaption(page);
  QInputDialog dialog(parent);
  dialog.setWindowTitle(title);
  dialog.setLabelText("Pagina:");
  dialog.setComboBoxItems(captions);
  dialog.setComboBoxEditable(false);
  SetPortugueseButtons(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The chosen caption maps back by its index in captions, which runs parallel to pages; e.g.
  // pages {2,4} with "Pagina 4" chosen give index 1, which is page 4.
  return pages.at(static_cast<std::size_t>(captions.indexOf(dialog.textValue())));
}

}  // namespace lavrix
