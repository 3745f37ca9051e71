#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QObject>
#include <functional>

#include "core/editor_state.h"
#include "legends/legend_sheet.h"
#include "window/document_history.h"
#include "window/matrix_frame.h"

namespace lavrix {

// The "&Legendas" menu and the legends on the position buttons: editing (menu or right-click),
// the tooltips, "Mostrar legendas", and the sheet printed or exported as PDF. Where the
// protection view hides the matrix, no legend is shown; where MayEdit refuses, none is edited.
class LegendMenu : public QObject {
  Q_OBJECT

 public:
  // Puts the menu before "Aju&da". `lastLineOn` tells whether the first row shows 97-111.
  LegendMenu(QMainWindow& window, EditorState& state, MatrixFrame& matrix, DocumentHistory& history,
             std::function<bool()> lastLineOn);

  // The legend dialog for a position; OK stores what it holds, as one undo step.
  void EditLegend(int position);
  void ExportPdf();
  void Print();

 private:
  void AddSheetItems(QMenu& menu);
  void UpdateItems();
  bool LegendsShown() const;
  QString ButtonLegend(int button) const;
  LegendSheet Sheet() const;

  QMainWindow& window_;
  EditorState& state_;
  MatrixFrame& matrix_;
  DocumentHistory& history_;
  std::function<bool()> lastLineOn_;
  SheetOptions options_;
  QAction* edit_;
  QAction* show_;
  QAction* print_;
  QAction* export_;
  QAction* cardSize_ = nullptr;
};

}  // namespace lavrix
