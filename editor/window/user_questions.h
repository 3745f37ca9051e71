#pragma once

#include <QInputDialog>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

namespace lavrix {

enum class SaveAnswer { Save, Discard, Cancel };

// The questions the editor asks before it replaces or clears a layout; tests answer them from a
// script.
class UserQuestions {
 public:
  virtual ~UserQuestions() = default;
  // "Salvar as alterações em <nome>?", with Sim, Não and Cancelar; for a layout that may not be
  // saved, whether to discard its changes, with Descartar and Cancelar.
  virtual SaveAnswer AskToSave(const QString& name, bool maySave, QWidget* parent) = 0;
  // Whether every position of the page (1-4) shown may be set to no key.
  virtual bool ConfirmClearPage(int page, QWidget* parent) = 0;
  // One of the pages (1-4) offered; nullopt when the user cancels.
  virtual std::optional<int> ChoosePage(const QString& title, const std::vector<int>& pages,
                                        QWidget* parent) = 0;
};

// OK and Cancelar, whether or not Qt's own translations are installed.
void SetPortugueseButtons(QInputDialog& dialog);

// The questions as the user sees them: message boxes and a list of pages.
class MessageBoxQuestions final : public UserQuestions {
 public:
  SaveAnswer AskToSave(const QString& name, bool maySave, QWidget* parent) override;
  bool ConfirmClearPage(int page, QWidget* parent) override;
  std::optional<int> ChoosePage(const QString& title, const std::vector<int>& pages,
                                QWidget* parent) override;
};

}  // namespace lavrix
