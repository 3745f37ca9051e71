#pragma once

#include <QPushButton>
#include <functional>

namespace lavrix {

// An option button drawn as a push button that stays pressed while selected. Its caption
// wraps over the lines the button has; an arrow character in a Wingdings font that the
// machine lacks is drawn as the arrow it stands for.
class KeyButton : public QPushButton {
  Q_OBJECT

 public:
  KeyButton(const QString& objectName, const QFont& font, QWidget* parent);

  // Caption and font name as the design gives them; the font keeps its size.
  void SetCaption(const QString& caption, const QString& fontName);

  // The legend of the position the button shows: its tooltip, and drawn in place of the
  // caption when `inPlaceOfCaption`. Asked for at every paint and tooltip, so it never lags.
  struct Legend {
    QString text;
    bool inPlaceOfCaption = false;
  };
  void SetLegendSource(std::function<Legend()> source);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<Legend()> legend_;
};

}  // namespace lavrix
