#pragma once
// The "Columns" dialog over a ColumnSetup: the field chooser (grouped or
// alphabetic), the left and right column lists, and the current column's
// headings, alignment, width, format, flags and formula. OK checks every
// formula first; nothing reaches the view before the caller applies it.
#include <QDialog>

#include <functional>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace quel {

class CBrenmoDoc;
class CFontDlg;
class ColumnSetup;
class CViewBarchart;

class CColumns final : public QDialog {
 public:
  CColumns(ColumnSetup& setup, CBrenmoDoc* plan, QWidget* parent = nullptr);

  QTreeWidget* FieldChooser() const { return fields_; }
  QTabBar* FieldTabs() const { return fieldTabs_; }
  QTabBar* ListTabs() const { return listTabs_; }
  QListWidget* List(bool right) const { return right ? rightList_ : leftList_; }
  QLineEdit* FormulaEdit() const { return formula_; }
  QLineEdit* WeightingEdit() const { return weighting_; }
  QComboBox* SummaryCombo() const { return summary_; }
  QPushButton* Button(int id) const;
  // The report file written by Summary..., in the user's temporary folder.
  static QString ReportPath();

  void accept() override;

  static constexpr int kAddButton = 431;
  static constexpr int kRemoveButton = 361;
  static constexpr int kUpButton = 267;
  static constexpr int kDownButton = 1518;
  static constexpr int kSummaryButton = 838;
  static constexpr int kCancelButton = 2;
  static constexpr int kHeadingFontButton = 4;
  static constexpr int kTotalFontButton = 3;
  // Replaces the font dialog's modal run (tests); true for OK.
  void SetFontDialogRunner(std::function<bool(CFontDlg&)> exec) { fontExec_ = std::move(exec); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillFields();
  void FillLists();
  void ShowList(bool right);
  void LoadCurrent();
  void ClearControls();
  void SelectCurrentInList();
  void AddSelectedFields();
  void OnListRow(bool right, int row);
  void RunAndRefresh(bool (ColumnSetup::*operation)());
  void WriteReport();
  void ChooseFont(bool totalLine);
  // Leaving the formula or weighting box; false keeps the focus there.
  bool LeaveFormula(QLineEdit* edit);

  ColumnSetup& setup_;
  CBrenmoDoc* plan_;
  bool filling_ = false;
  QTabBar* fieldTabs_ = nullptr;
  QTreeWidget* fields_ = nullptr;
  QTabBar* listTabs_ = nullptr;
  QListWidget* leftList_ = nullptr;
  QListWidget* rightList_ = nullptr;
  QLineEdit* heading1_ = nullptr;
  QLineEdit* heading2_ = nullptr;
  QComboBox* align_ = nullptr;
  QSpinBox* width_ = nullptr;
  QComboBox* format_ = nullptr;
  QSpinBox* decimals_ = nullptr;
  QCheckBox* hideZeros_ = nullptr;
  QCheckBox* noPrint_ = nullptr;
  QCheckBox* total_ = nullptr;
  QCheckBox* wrap_ = nullptr;
  QLabel* formulaLabel_ = nullptr;
  QLineEdit* formula_ = nullptr;
  QLabel* summaryLabel_ = nullptr;
  QComboBox* summary_ = nullptr;
  QLineEdit* weighting_ = nullptr;
  QCheckBox* showTotal_ = nullptr;
  QPushButton* cancel_ = nullptr;
  std::function<bool(CFontDlg&)> fontExec_;
};

// Runs the dialog on the view with `current` shown first and applies OK
// as one undo step; `exec` replaces the modal run in tests.
bool FormatBarchartColumns(CViewBarchart& view, int current, QWidget* parent,
                           const std::function<bool(CColumns&)>& exec = {});

}  // namespace quel
