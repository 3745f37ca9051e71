#include "window_pictures.h"

#include <QAbstractButton>
#include <QAction>
#include <QEventLoop>
#include <QTimer>
#include <stdexcept>

#include "core/varno_binding.h"
#include "keys/pc_key_table.h"
#include "modal_watch.h"
#include "picture_taking_varno.h"
#include "window/form_inicio.h"
#include "window/form_options.h"
#include "window/form_sobre.h"
#include "window/grava_form.h"
#include "window/keyboard_test_window.h"
#include "window/qt_text.h"

namespace lavrix::manual {
namespace {

// Leaves layouts as they are: the pictures never replace or clear one.
class NoQuestions final : public UserQuestions {
 public:
  SaveAnswer AskToSave(const QString&, bool, QWidget*) override { return SaveAnswer::Discard; }
  bool ConfirmClearPage(int, QWidget*) override { return false; }
  std::optional<int> ChoosePage(const QString&, const std::vector<int>&, QWidget*) override {
    return std::nullopt;
  }
};

template <typename T>
T& Find(const QObject& parent, const QString& name = {}) {
  T* child = parent.findChild<T*>(name);
  if (!child) throw std::runtime_error("the main window has no " + name.toStdString());
  return *child;
}

// Lets the window's own work (a keyboard answering, a repaint) happen before its picture.
void Settle(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

QImage PictureOf(QWidget& window) {
  Settle(300);
  QImage picture = window.grab().toImage();
  window.close();
  return picture;
}

QImage PictureOfModal(GravaForm& window, const QString& item) {
  ModalWatch user;
  Find<QAction>(window, item).trigger();
  return user.First();
}

// A click on the position, then on the key: as the user places a key.
void Place(GravaForm& window, int position, std::string_view key) {
  Find<QAbstractButton>(window, QString("Option%1").arg(position)).click();
  Find<QAbstractButton>(window, ToQString(key)).click();
}

// The real Varno, loaded for the whole process as the editor keeps it: the hooks its device
// libraries installed must not outlive their code.
VarnoCalls& DeliveredVarno(const void* libraryAnchor) {
  static auto* varno = new VarnoBinding(libraryAnchor);
  return *varno;
}

}  // namespace

Pictures TakeWindowPictures(const QString& programDirectory, const void* libraryAnchor) {
  Pictures pictures;
  {
    FormInicio start(programDirectory);
    start.show();
    pictures["inicio"] = PictureOf(start);
  }

  PictureTakingVarno varno(DeliveredVarno(libraryAnchor));
  GravaForm window(varno, GravaFormOptions{0, programDirectory, nullptr, nullptr,
                                           std::make_shared<NoQuestions>(), libraryAnchor});
  window.Form_Load();
  window.show();
  varno.Watch(window);

  pictures["importar"] = PictureOfModal(window, "Importar");
  Find<QAction>(window, "Opcoes").trigger();
  pictures["opcoes"] = PictureOf(Find<FormOptions>(window));
  Find<QAction>(window, "SobreLX").trigger();
  pictures["sobre"] = PictureOf(Find<FormSobre>(window));
  Find<QAction>(window, "TestarTeclado").trigger();
  pictures["teste-teclado"] = PictureOf(Find<KeyboardTestWindow>(window));

  Find<QAction>(window, "MDORVELdisAT").trigger();
  // ESC and F1 to F12 along the first row.
  for (int position = 1; position <= 13; ++position) {
    Place(window, position, PcKeyTable().at(static_cast<std::size_t>(position - 1)).name);
  }
  window.State().Legends[0] = {"CAFÉ", "EXPRESSO", "R$ 5,00"};
  pictures["legenda"] = PictureOfModal(window, "EditarLegenda");
  Settle(100);
  pictures["janela-principal"] = window.grab().toImage();
  {
    ModalWatch user;
    Find<QAbstractButton>(window, "Command1").click();
  }
  pictures["gravacao"] = varno.Picture();
  window.close();

  for (const auto& [name, picture] : pictures) {
    if (picture.isNull()) throw std::runtime_error("no picture of the window '" + name + "'");
  }
  return pictures;
}

}  // namespace lavrix::manual
