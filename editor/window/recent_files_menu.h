#pragma once

#include <QMainWindow>
#include <QMenu>
#include <QObject>
#include <QString>

namespace lavrix {

// "Arquivos recentes" in "&Arquivo": the last layouts opened or saved, kept for the user between
// runs. A layout that is gone leaves the list with a message when it is chosen.
class RecentFilesMenu : public QObject {
  Q_OBJECT

 public:
  RecentFilesMenu(QMainWindow& window, QObject* parent);

  // The file leads the list.
  void Add(const QString& path);

 signals:
  // An existing layout of the list was chosen.
  void Chosen(const QString& path);

 private:
  void Choose(const QString& path);
  void Rebuild();

  QMenu* menu_;
};

}  // namespace lavrix
