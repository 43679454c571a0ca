#pragma once
// The modeless "Find in Columns" dialog (CFindReplaceDlg) over a
// BarchartFind, and the program's one holder of it: the Gantt view's Find
// command makes it on first use, moves it to the calling view and puts the
// focus in its find box. Closing it deletes it; the holder forgets it.
#include <QDialog>

#include <memory>

#include "views/barchart/find/barchart_find.h"
#include "views/barchart/find/find_command.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace quel {

class CFindReplaceDlg final : public QDialog {
 public:
  CFindReplaceDlg(FindHistory& history, QWidget* parent = nullptr);

  BarchartFind& Find() { return find_; }
  // Makes the view the one searched and the find box current.
  void SetView(CViewBarchart& view);

  QComboBox* FindBox() const { return findBox_; }
  QCheckBox* MatchCaseBox() const { return matchCase_; }
  QCheckBox* WholeWordsBox() const { return wholeWords_; }
  QCheckBox* BottomToTopBox() const { return bottomToTop_; }
  QPushButton* FindNextButton() const { return findNext_; }
  QPushButton* FindPreviousButton() const { return findPrevious_; }
  QLabel* CounterLabel() const { return counter_; }

  void accept() override;

 private:
  void FillHistory();
  void TakeOptions();
  void OnFindNext();
  void OnFindPrevious();
  void ShowState();

  BarchartFind find_;
  QComboBox* findBox_ = nullptr;
  QCheckBox* matchCase_ = nullptr;
  QCheckBox* wholeWords_ = nullptr;
  QCheckBox* bottomToTop_ = nullptr;
  QPushButton* findNext_ = nullptr;
  QPushButton* findPrevious_ = nullptr;
  QLabel* counter_ = nullptr;
  bool filling_ = false;
};

// The application's holder of the find dialog and the search history.
class FindInColumnsHost final : public IFindInColumnsPort {
 public:
  explicit FindInColumnsHost(QWidget* parent = nullptr) : parent_(parent) {}
  ~FindInColumnsHost() override;
  void SetParent(QWidget* parent) { parent_ = parent; }
  void OpenFindInColumns(CViewBarchart& view) override;
  // The open dialog, or null.
  CFindReplaceDlg* Dialog() const { return dialog_; }
  FindHistory& History() { return history_; }

 private:
  QWidget* parent_ = nullptr;
  FindHistory history_;
  // Cleared when the dialog is closed (it deletes itself).
  CFindReplaceDlg* dialog_ = nullptr;
};

}  // namespace quel
