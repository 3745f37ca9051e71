#pragma once

#include <QTranslator>

namespace lavrix {

// Qt's own dialogs and buttons in Brazilian Portuguese, from the system's Qt translations, for as
// long as this lives. Without them installed, the editor's own dialogs still set their texts.
class QtTranslations {
 public:
  QtTranslations();
  ~QtTranslations();
  QtTranslations(const QtTranslations&) = delete;
  QtTranslations& operator=(const QtTranslations&) = delete;

  bool Loaded() const { return loaded_; }

 private:
  QTranslator translator_;
  bool loaded_ = false;
};

}  // namespace lavrix
