/*
 * Keeps the recent-files list in the user's native settings as a list of paths and mirrors it into
 * a submenu placed in the window's "Arquivo" menu. Each change reads the stored list, edits it
 * with WithRecentFile or WithoutRecentFile, stores it back and rebuilds the submenu, so the
 * settings are where the list lives between changes.
 */
#include "window/recent_files_menu.h"

#include <QFileInfo>
#include <QSettings>
#include <string>
#include <vector>

#include "core/recent_files.h"
#include "window/editor_messages.h"
#include "window/qt_text.h"

namespace lavrix {
namespace {

constexpr char kSettingsKey[] = "arquivosRecentes";

QSettings UserSettings() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Velmar", "Lavrix");
}

std::vector<std::string> StoredList() {
  std::vector<std::string> recent;
  for (const QString& path : UserSettings().value(kSettingsKey).toStringList())
    recent.push_back(ToStdString(path));
  return recent;
}

void Store(const std::vector<std::string>& recent) {
  QStringList paths;
  for (const std::string& path : recent)
    paths << ToQString(path);
  UserSettings().setValue(kSettingsKey, paths);
}

}  // namespace

RecentFilesMenu::RecentFilesMenu(QMainWindow& window, QObject* parent) : QObject(parent) {
  menu_ = new QMenu("Arquivos &recentes", &window);
  menu_->setObjectName("ArquivosRecentes");
  // Without an "Arquivo" menu the submenu is still created, but it is inserted nowhere.
  if (auto* arquivo = window.findChild<QMenu*>("Arquivo")) {
    // Beside the file commands, before the first separator.
    QAction* before = nullptr;
    for (QAction* item : arquivo->actions()) {
      if (item->isSeparator()) {
        before = item;
        break;
      }
    }
    // With no separator, before stays null and insertMenu appends the submenu at the end.
    arquivo->insertMenu(before, menu_);
  }
  Rebuild();
}

void RecentFilesMenu::Add(const QString& path) {
  // The path is stored in absolute form, so entries do not depend on the working directory.
  Store(WithRecentFile(StoredList(), ToStdString(QFileInfo(path).absoluteFilePath())));
  Rebuild();
}

void RecentFilesMenu::Choose(const QString& path) {
  // A path that no longer names a file is not emitted; it is dropped from the list and reported
  // instead.
  if (QFileInfo(path).isFile()) {
    emit Chosen(path);
    return;
  }
  Store(WithoutRecentFile(StoredList(), ToStdString(path)));
  Rebuild();
  ShowMessage(ToStdString(QString("O arquivo %1 não existe mais e saiu da lista.").arg(path)),
              kEditorTitle, velmar::platform::MessageIcon::Warning);
}

void RecentFilesMenu::Rebuild() {
  menu_->clear();
  const std::vector<std::string> recent = StoredList();
  for (std::size_t i = 0; i < recent.size(); ++i) {
    const QString path = ToQString(recent[i]);
    QAction* item =
        menu_->addAction(QString("&%1 %2").arg(i + 1).arg(QString(path).replace("&", "&&")));
    item->setObjectName(QString("ArquivoRecente%1").arg(i + 1));
    // The path is captured by value, because the loop's locals are gone when the action fires.
    connect(item, &QAction::triggered, this, [this, path] { Choose(path); });
  }
  // An empty list leaves the submenu disabled rather than hidden.
  menu_->setEnabled(!recent.empty());
}

}  // namespace lavrix
