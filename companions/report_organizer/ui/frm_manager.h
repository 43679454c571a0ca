#pragma once
// The report organizer's window "Report Organizer" (`frmManager`) and its
// rename dialog "Rename report" (`frmRptRename`), over ReportOrganizer.
#include <QDialog>
#include <QWidget>

#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTimer;

namespace quel {

class ReportOrganizer;

class frmRptRename final : public QDialog {
  Q_OBJECT

 public:
  frmRptRename(const std::string& currentName, QWidget* parent = nullptr);
  // The new name: the current one after Cancel.
  const std::string& NewName() const { return newName_; }
  QLineEdit* NameBox() const { return box_; }
  void Ok();

 private:
  std::string currentName_;
  std::string newName_;
  QLineEdit* box_ = nullptr;
};

class frmManager final : public QWidget {
  Q_OBJECT

 public:
  explicit frmManager(ReportOrganizer& organizer, QWidget* parent = nullptr);
  QListWidget* List() const { return list_; }
  QPlainTextEdit* FolderBox() const { return folder_; }
  QTimer* Timer() const { return timer_; }
  // The list and folder box show the organizer's state again.
  void ShowList();
  void Rename();
  void TimerTick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TakeSelection();
  void Command(void (ReportOrganizer::*command)());
  ReportOrganizer& organizer_;
  QListWidget* list_ = nullptr;
  QPlainTextEdit* folder_ = nullptr;
  QTimer* timer_ = nullptr;
  bool showing_ = false;
};

}  // namespace quel
