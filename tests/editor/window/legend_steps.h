#pragma once

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QStringList>

#include "modal_script.h"
#include "window/grava_form.h"
#include "window_fixture.h"

namespace lavrix::testing {

// Right-clicks a position button, as the user does to edit its legend.
inline void RightClick(const GravaForm& window, int button) {
  auto& key = Control(window, QString("Option%1").arg(button));
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), key.mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(&key, &event);
}

// Types the lines, character by character, into the legend dialog and presses OK.
inline ModalScript::Step TypeLegend(QStringList lines) {
  return [lines](QWidget& dialog) {
    for (int i = 0; i < 3; ++i) {
      auto& line = Control<QLineEdit>(dialog, QString("TextLegenda%1").arg(i + 1));
      line.clear();
      // One character at a time, as typed; QTest types only ASCII.
      for (const QChar c : lines.value(i))
        line.insert(c);
    }
    Click(dialog, "cmdOK");
  };
}

}  // namespace lavrix::testing
