#pragma once
// The "Custom Task Bars" dialog over a CustomBarsWorkingList: the list of
// definitions (each a sample of its bar and symbols, then its display, row,
// dates and description), the controls that edit every selected definition
// at once, and Add, Delete, Move Up and Move Down.
#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quel {

class ApplicationContext;
class CGraphicalStylesDlg;
class CTaskFields;
class CustomBarsWorkingList;
class CViewBarchart;
enum class CustomBarStyle;
enum class CustomBarValue;

class CCustomBarsDlg final : public QDialog {
 public:
  CCustomBarsDlg(CustomBarsWorkingList& list, const CTaskFields* fields, ApplicationContext* context,
                 QWidget* parent = nullptr);

  QListWidget* List() const { return list_; }
  // The combo of a value (display, the texts, the dates, the conditions,
  // the placement), or null.
  QComboBox* Combo(CustomBarValue value) const;
  QLineEdit* RowEdit() const { return row_; }
  QLineEdit* DescriptionEdit() const { return description_; }
  QLineEdit* ValueEdit() const { return value_; }
  QPushButton* Button(int id) const;
  // Replaces the style dialog's modal run (tests); true for OK.
  void SetStyleDialogRunner(std::function<bool(CGraphicalStylesDlg&)> exec) { styleExec_ = std::move(exec); }

  static constexpr int kAddButton = 1332;
  static constexpr int kDeleteButton = 121;
  static constexpr int kMoveUpButton = 1335;
  static constexpr int kMoveDownButton = 767;
  static constexpr int kBarStyleButton = 1340;
  static constexpr int kStartSymbolButton = 1341;
  static constexpr int kFinishSymbolButton = 1342;

 private:
  QComboBox* MakeCombo(CustomBarValue value, QWidget* parent);
  void FillList();
  void ShowSelection();
  void TakeListSelection();
  void EditStyle(CustomBarStyle style);

  CustomBarsWorkingList& working_;
  const CTaskFields* fields_;
  ApplicationContext* context_;
  std::function<bool(CGraphicalStylesDlg&)> styleExec_;
  bool showing_ = false;
  QListWidget* list_ = nullptr;
  std::array<QComboBox*, 15> combos_{};
  QLineEdit* row_ = nullptr;
  QLineEdit* description_ = nullptr;
  QLineEdit* value_ = nullptr;
  std::array<QPushButton*, 7> buttons_{};
};

// Format > Custom Task Bars...: the dialog on the view's definitions; OK is
// one undo step "custom bars". `exec` replaces the modal run (tests).
bool FormatCustomTaskBars(CViewBarchart& view, QWidget* parent,
                          const std::function<bool(CCustomBarsDlg&)>& exec = {});

}  // namespace quel
