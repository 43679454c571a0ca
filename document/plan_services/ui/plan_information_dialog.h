#pragma once
// The "Plan Information" dialog (CSummaryDlg): the General, Dates, Plan
// User Fields, Cash Flow and Statistics pages on the program's tab window,
// OK, Cancel and Help. OK hands what the pages hold to the caller, which
// commits it with its checks (show_plan_information.h).
#include <QDialog>
#include <functional>

#include "document/plan_services/plan_information.h"
#include "document/plan_services/show_plan_information.h"

class QPushButton;
class QWidget;

namespace quel {

class CBrenmoDoc;
class CFileInfo;
class CPlanInfo;
class CPlanNPV;
class CPlanUserFieldsDlg;
class CQuelTabWnd;
class CStatsDlg;

class CSummaryDlg final : public QDialog {
 public:
  CSummaryDlg(CBrenmoDoc& plan, const PlanInformationEdit& edit, PlanInformationTab tab, QWidget* parent = nullptr);

  // What the pages hold (the edit the dialog opened with, changed by them).
  const PlanInformationEdit& Edit() const { return edit_; }

  CQuelTabWnd* Tabs() const { return tabs_; }
  CFileInfo* GeneralPage() const { return general_; }
  CPlanInfo* DatesPage() const { return dates_; }
  CPlanUserFieldsDlg* UserFieldsPage() const { return userFields_; }
  CPlanNPV* CashFlowPage() const { return cashFlow_; }
  CStatsDlg* StatisticsPage() const { return statistics_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  QPushButton* HelpButton() const { return help_; }

  void accept() override;

 private:
  PlanInformationEdit edit_;
  CQuelTabWnd* tabs_ = nullptr;
  CFileInfo* general_ = nullptr;
  CPlanInfo* dates_ = nullptr;
  CPlanUserFieldsDlg* userFields_ = nullptr;
  CPlanNPV* cashFlow_ = nullptr;
  CStatsDlg* statistics_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
};

// The dialog for ShowPlanInformation, owned by the window `parent` gives
// (may give null).
PlanInformationDialog MakePlanInformationDialog(CBrenmoDoc& plan, std::function<QWidget*()> parent);

}  // namespace quel
