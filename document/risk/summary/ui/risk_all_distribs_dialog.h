#pragma once
// "Risk Summary and Correlation": every risk input of the plan in one list,
// and beside it the controls that edit the selected one whatever its kind,
// shown one group at a time over the tab area (frame pages). It works on
// copies: OK writes them into the plan, Cancel drops them.
#include <QDialog>

#include <functional>
#include <memory>
#include <string>

#include "document/risk/summary/risk_summary_model.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;

namespace quel {

class CBrenmoDoc;
class CQuelTabWnd;
class GridWidget;
class Profile;
class QtDeferredCalls;

// The file the user chose for a document type (save or open); empty when
// cancelled.
using RiskFileChooser = std::function<std::string(int documentType, bool save, const std::string& name,
                                                  const std::string& title)>;

class CRiskAllDistribsDlg final : public QDialog {
 public:
  CRiskAllDistribsDlg(CBrenmoDoc& plan, bool openOnCorrelation, Profile* profile, QWidget* parent);
  ~CRiskAllDistribsDlg() override;

  void SetFileChooser(RiskFileChooser chooser) { chooseFile_ = std::move(chooser); }

  RiskSummaryModel& Model() { return *model_; }
  QTreeWidget* List() const { return list_; }
  QCheckBox* On() const { return on_; }
  QPushButton* DeleteButton() const { return delete_; }
  CQuelTabWnd* Tabs() const { return tabs_; }
  // The group whose page shows (kNoRiskGroup: the empty page).
  int ShownPage() const;
  GridWidget* DistributionGrid() const { return distributionGrid_; }
  GridWidget* BranchGrid() const { return branchGrid_; }
  GridWidget* CorrelationsGrid() const { return correlationsGrid_; }
  QPushButton* SelectDistributions() const { return select_; }
  QPushButton* CalendarButton() const { return calendar_; }
  QLineEdit* Probability() const { return probability_; }
  QPlainTextEdit* Notes() const { return notes_; }
  QWidget* ExistenceLabel() const;

  void accept() override;

 private:
  void BuildGroups();
  void LoadRows();
  void LoadRow(int row);
  void LoadControls();
  void LoadCorrelationRows();
  void OpenCorrelation();
  void OpenCalendar();

  std::unique_ptr<QtDeferredCalls> calls_;
  std::unique_ptr<RiskSummaryModel> model_;
  RiskFileChooser chooseFile_;
  bool loading_ = false;
  QTreeWidget* list_ = nullptr;
  QCheckBox* on_ = nullptr;
  QPushButton* delete_ = nullptr;
  CQuelTabWnd* tabs_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  GridWidget* distributionGrid_ = nullptr;
  QWidget* preview_ = nullptr;
  QPushButton* pointButtons_[4] = {};
  GridWidget* branchGrid_ = nullptr;
  QPushButton* calendar_ = nullptr;
  QLabel* existenceLabel_ = nullptr;
  QWidget* existenceControls_ = nullptr;
  QLineEdit* probability_ = nullptr;
  QRadioButton* keepLinks_ = nullptr;
  QRadioButton* removeLinks_ = nullptr;
  QPlainTextEdit* notes_ = nullptr;
  QPushButton* select_ = nullptr;
  GridWidget* correlationsGrid_ = nullptr;
  QWidget* scatter_ = nullptr;
};

// Runs the dialog for the plan's command (on the Details or the Correlation
// tab) and does the plan's follow-up: after OK the plan is marked modified
// and its undo list emptied; the Correlation command refreshes the views in
// any case. True after OK.
bool RunRiskSummaryCommand(CBrenmoDoc& plan, bool openOnCorrelation, Profile* profile, RiskFileChooser chooser,
                           QWidget* parent);

}  // namespace quel
