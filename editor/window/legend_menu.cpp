/*
 * Adds the legends menu and ties legends to the position buttons. The constructor inserts the
 * menu, wires its items, and gives every position button a legend source and a right-click editor
 * for its layout position. Every legend read goes through LegendsShown, so hiding the matrix frame
 * blanks the buttons; UpdateItems also disables the items each time the menu opens. Printing and
 * PDF export lay out the same sheet from the editor state and the options the sheet submenu keeps.
 */
#include "window/legend_menu.h"

#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenuBar>
#include <QPrintPreviewDialog>

#include "core/legend_editing.h"
#include "keys/matrix_positions.h"
#include "legends/pdf_writer.h"
#include "platform/platform.h"
#include "window/editor_messages.h"
#include "window/layout_file_io.h"
#include "window/legend_dialog.h"
#include "window/qt_text.h"
#include "window/sheet_painter.h"
#include "window/user_questions.h"

namespace lavrix {
namespace {

QAction* AddItem(QMenu& menu, const QString& name, const QString& caption, bool checkable = false) {
  QAction* item = menu.addAction(caption);
  item->setObjectName(name);
  item->setCheckable(checkable);
  return item;
}

QString CardSizeCaption(double card) {
  return QString("&Tamanho do cartão (%1 mm)...").arg(card);
}

}  // namespace

LegendMenu::LegendMenu(QMainWindow& window, EditorState& state, MatrixFrame& matrix,
                       DocumentHistory& history, std::function<bool()> lastLineOn)
    : QObject(&window),
      window_(window),
      state_(state),
      matrix_(matrix),
      history_(history),
      lastLineOn_(std::move(lastLineOn)) {
  setObjectName("LegendMenu");
  auto* menu = new QMenu("&Legendas", &window);
  menu->setObjectName("MLegendas");
  menu->menuAction()->setObjectName("MLegendas");
  // Without an action named Ajuda, help is null and insertMenu appends the menu at the end of the
  // bar.
  QAction* help = window.menuBar()->findChild<QAction*>("Ajuda");
  window.menuBar()->insertMenu(help, menu);

  edit_ = AddItem(*menu, "EditarLegenda", "&Editar legenda...");
  show_ = AddItem(*menu, "MostrarLegendas", "&Mostrar legendas", true);
  menu->addSeparator();
  print_ = AddItem(*menu, "ImprimirLegendas", "&Imprimir legendas...");
  export_ = AddItem(*menu, "ExportarLegendas", "E&xportar legendas (PDF)...");
  AddSheetItems(*menu->addMenu("&Folha de legendas"));
  connect(menu, &QMenu::aboutToShow, this, &LegendMenu::UpdateItems);
  connect(edit_, &QAction::triggered, this, [this] { EditLegend(state_.CurrentPosition); });
  // Toggling only repaints; each button rereads show_ through its legend source.
  connect(show_, &QAction::toggled, &matrix_, [this] { matrix_.update(); });
  // Undo and redo may put other legends back on the buttons.
  connect(&history_.Stack(), &QUndoStack::indexChanged, &matrix_, [this] { matrix_.update(); });
  connect(print_, &QAction::triggered, this, &LegendMenu::Print);
  connect(export_, &QAction::triggered, this, &LegendMenu::ExportPdf);

  // The legend source and the right-click read the state when they run. They map the button to a
  // position using lastLineOn_ at that moment, so a repaint is enough after any change.
  for (int button : PositionButtons()) {
    KeyButton* key = matrix_.Button(button);
    key->SetLegendSource([this, button] {
      return KeyButton::Legend{ButtonLegend(button), show_->isChecked()};
    });
    key->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(key, &QWidget::customContextMenuRequested, this,
            [this, button] { EditLegend(LayoutPositionOfButton(button, lastLineOn_())); });
  }
}

void LegendMenu::AddSheetItems(QMenu& menu) {
  menu.setObjectName("MFolhaLegendas");
  cardSize_ = AddItem(menu, "TamanhoCartao", CardSizeCaption(options_.card));
  QAction* letter = AddItem(menu, "PapelCarta", "Papel &Carta", true);
  QAction* hide = AddItem(menu, "OcultarSemLegenda", "&Ocultar posições sem legenda", true);
  QAction* keys = AddItem(menu, "TeclaNoCartao", "&Tecla no canto do cartão", true);
  connect(cardSize_, &QAction::triggered, this, [this] {
    QInputDialog dialog(&window_);
    dialog.setWindowTitle("Tamanho do cartão");
    dialog.setLabelText("Lado do cartão (mm):");
    // The dialog takes whole millimetres, so a fractional card size is shown truncated and is
    // replaced by an integer on OK.
    dialog.setIntRange(static_cast<int>(kSmallestCard), static_cast<int>(kLargestCard));
    dialog.setIntValue(static_cast<int>(options_.card));
    SetPortugueseButtons(dialog);
    if (dialog.exec() != QDialog::Accepted) return;
    options_.card = dialog.intValue();
    cardSize_->setText(CardSizeCaption(options_.card));
  });
  connect(letter, &QAction::toggled, this,
          [this](bool on) { options_.paper = on ? Paper::Carta : Paper::A4; });
  connect(hide, &QAction::toggled, this, [this](bool on) { options_.hideWithoutLegend = on; });
  connect(keys, &QAction::toggled, this, [this](bool on) { options_.keyCaptions = on; });
}

bool LegendMenu::LegendsShown() const {
  // The write-only view hides the matrix, and with it every legend.
  const QWidget* matrix = window_.findChild<QWidget*>("Frame1");
  return matrix && !matrix->isHidden();
}

void LegendMenu::UpdateItems() {
  const bool shown = LegendsShown();
  // Editing also needs MayEdit; showing, printing and exporting need only visible legends.
  edit_->setEnabled(shown && MayEdit(state_));
  for (QAction* item : {show_, print_, export_})
    item->setEnabled(shown);
}

QString LegendMenu::ButtonLegend(int button) const {
  if (!LegendsShown()) return {};
  const int position = LayoutPositionOfButton(button, lastLineOn_());
  const KeyLegend& legend = state_.Legends[position - 1];
  QStringList lines;
  for (const std::string& line : legend)
    lines.append(ToQString(line));
  // Trailing empty lines are dropped. For example, {"Esc", "", ""} gives "Esc", while {"", "F1",
  // ""} keeps the leading empty line and gives "\nF1".
  while (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  return lines.join('\n');
}

void LegendMenu::EditLegend(int position) {
  // Returns quietly when legends are hidden, MayEdit refuses, or the position is outside
  // 1..kLegendPositions; that check also keeps the index below in range.
  if (!LegendsShown() || !MayEdit(state_) || position < 1 || position > kLegendPositions) return;
  LegendDialog dialog(position, state_.Legends[position - 1], &window_);
  if (dialog.exec() != QDialog::Accepted) return;
  // Record makes the change one undo step. The lambda reads the dialog by reference, so it must
  // run before this function returns.
  history_.Record([this, position, &dialog] { SetKeyLegend(state_, position, dialog.Legend()); });
}

LegendSheet LegendMenu::Sheet() const {
  // The sheet title carries the layout file's name without its folder, and today's date as
  // dd/MM/yyyy.
  const SheetTitle title{ToStdString(QFileInfo(ToQString(state_.LayoutFileName)).fileName()),
                         ToStdString(QDate::currentDate().toString("dd/MM/yyyy"))};
  return LayOutLegendSheet(SheetLayoutOfState(state_), title, options_);
}

void LegendMenu::ExportPdf() {
  if (!LegendsShown()) return;
  QFileDialog dialog(&window_, "Exportar legendas (PDF)");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter("Documento PDF (*.pdf)");
  dialog.setDefaultSuffix("pdf");
  dialog.setDirectory(ToQString(state_.InitialDirectory));
  dialog.selectFile(QFileInfo(ToQString(state_.LayoutFileName)).completeBaseName() + ".pdf");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  if (const auto failure =
          SaveLayoutTextAt(dialog.selectedFiles().constFirst(), WriteSheetPdf(Sheet().pages))) {
    ShowMessage(ToStdString(*failure), kEditorTitle, velmar::platform::MessageIcon::Error);
  }
}

void LegendMenu::Print() {
  if (!LegendsShown()) return;
  // The sheet is built once and captured by reference. It outlives the preview because
  // preview.exec() blocks until the dialog closes, and every repaint paints these same pages.
  const LegendSheet sheet = Sheet();
  QPrinter printer(QPrinter::HighResolution);
  SetUpSheetPrinter(printer, sheet.pages.front());
  QPrintPreviewDialog preview(&printer, &window_);
  preview.setObjectName("VisualizarLegendas");
  preview.setWindowTitle("Imprimir legendas");
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [&sheet](QPrinter* target) { PaintSheet(*target, sheet.pages); });
  preview.exec();
}

}  // namespace lavrix
