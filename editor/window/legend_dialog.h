#pragma once

#include <QDialog>
#include <QLineEdit>
#include <array>

#include "core/key_legends.h"

namespace lavrix {

// "Legenda da posição N": the three lines of one position's legend, each up to 12 characters
// of the code page the file keeps.
class LegendDialog : public QDialog {
  Q_OBJECT

 public:
  LegendDialog(int position, const KeyLegend& legend, QWidget* parent);

  // The lines as typed, UTF-8.
  KeyLegend Legend() const;

 private:
  std::array<QLineEdit*, kLegendLines> lines_{};
};

}  // namespace lavrix
