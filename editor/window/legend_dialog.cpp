/*
 * Builds the dialog that edits one position's legend. It has one line edit per legend line, each
 * capped at the line length and checked by one shared validator, and OK and Cancel close the
 * dialog. Legend reads the edits back after exec returns.
 */
#include "window/legend_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QValidator>

#include "window/qt_text.h"

namespace lavrix {
namespace {

// Accepts only what a legend line of the file can hold.
class LegendLineValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // A line is Acceptable only when it converts to the file's legend code page. The other two lines
  // are passed empty, so each edit is checked on its own. Invalid makes the line edit refuse the
  // keystroke.
  State validate(QString& input, int&) const override {
    return Cp1252LegendOfUtf8({ToStdString(input), "", ""}) ? Acceptable : Invalid;
  }
};

}  // namespace

LegendDialog::LegendDialog(int position, const KeyLegend& legend, QWidget* parent)
    : QDialog(parent) {
  setObjectName("FormLegenda");
  setWindowTitle(QString("Legenda da posição %1").arg(position));
  auto* form = new QFormLayout(this);
  auto* validator = new LegendLineValidator(this);
  for (int i = 0; i < kLegendLines; ++i) {
    lines_[i] = new QLineEdit(ToQString(legend[i]), this);
    lines_[i]->setObjectName(QString("TextLegenda%1").arg(i + 1));
    lines_[i]->setMaxLength(static_cast<int>(kLegendLineLength));
    lines_[i]->setValidator(validator);
    form->addRow(QString("Linha %1").arg(i + 1), lines_[i]);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("cmdOK");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("cmdCancel");
  buttons->button(QDialogButtonBox::Cancel)->setText("Cancelar");
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

KeyLegend LegendDialog::Legend() const {
  KeyLegend legend;
  for (int i = 0; i < kLegendLines; ++i)
    legend[i] = ToStdString(lines_[i]->text());
  return legend;
}

}  // namespace lavrix
