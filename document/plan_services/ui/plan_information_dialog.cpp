/*
 * Edits the plan's information on a private copy, so cancelling leaves the caller's data as it
 * was. The pages are filled from that copy, and accepting gathers their contents back into it. The
 * function made by MakePlanInformationDialog runs the dialog and hands the copy to the caller only
 * after an accepted close.
 */
#include "document/plan_services/ui/plan_information_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "document/plan_services/ui/cash_flow_page.h"
#include "document/plan_services/ui/plan_information_pages.h"
#include "document/plan_services/ui/plan_user_fields_page.h"
#include "platform/outside_program.h"
#include "platform/ui/widgets/tab_window.h"

namespace quel {

CSummaryDlg::CSummaryDlg(CBrenmoDoc& plan, const PlanInformationEdit& edit, PlanInformationTab tab, QWidget* parent)
    : QDialog(parent), edit_(edit) {
  setWindowTitle(QStringLiteral("Plan Information"));
  auto* layout = new QVBoxLayout(this);
  // The General page needs Cancel before it is made.
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  help_ = new QPushButton(QStringLiteral("&Help"), this);
  tabs_ = new CQuelTabWnd(this);
  general_ = new CFileInfo(plan, edit_, cancel_, tabs_);
  dates_ = new CPlanInfo(plan, edit_, tabs_);
  userFields_ = new CPlanUserFieldsDlg(plan, edit_.userFields, tabs_);
  cashFlow_ = new CPlanNPV(plan, edit_.cashFlow, edit_.useAsDefault, tabs_);
  statistics_ = new CStatsDlg(plan, tabs_);
  // The order of the pages must match the values of PlanInformationTab: the tab to open is cast
  // straight to an index below, so moving a page here alone would open the wrong one.
  const std::pair<QWidget*, unsigned int> pages[] = {{general_, kStrGeneralTab},
                                                     {dates_, kStrDatesTab},
                                                     {userFields_, kStrPlanUserFieldsTab},
                                                     {cashFlow_, kStrCashFlowTab},
                                                     {statistics_, kStrStatisticsTab}};
  for (const auto& [page, title] : pages) tabs_->addTab(page, QString::fromStdString(LoadResString(title)));
  layout->addWidget(tabs_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {ok_, cancel_, help_}) buttons->addWidget(button);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, &CSummaryDlg::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  // The handler keeps a reference to the plan, which must outlive the dialog.
  connect(help_, &QPushButton::clicked, this, [&plan] { ShowHelpTopic(plan.Context(), "dlgf_SumInfo.html"); });
  resize(640, 520);
  tabs_->setCurrentIndex(static_cast<int>(tab));
  // A refused OK comes back here: the data date is to be corrected.
  if (tab == PlanInformationTab::Dates) dates_->SelectDataDate();
}

void CSummaryDlg::accept() {
  // Leaving a field runs its checks (the password's verification); a field
  // that keeps the focus stops OK.
  ok_->setFocus(Qt::OtherFocusReason);
  // The focus test counts only in an active window. An inactive one cannot hold the application's
  // focus, so testing there would refuse each OK.
  if (isActiveWindow() && QApplication::focusWidget() != ok_) return;
  // The pages write into the copy the dialog opened with, so a value that a page leaves alone,
  // such as a date it cannot parse, keeps what it had on opening.
  dates_->Exchange(edit_);
  general_->Exchange(edit_);
  edit_.cashFlow = cashFlow_->Settings();
  edit_.useAsDefault = cashFlow_->UseAsDefault();
  edit_.userFields = userFields_->Rows();
  QDialog::accept();
}

// The returned function refers to the plan, which must outlive it, and asks for the parent window
// at each run rather than once. An empty parent function gives a dialog without a parent. A false
// result means that edit was not touched.
PlanInformationDialog MakePlanInformationDialog(CBrenmoDoc& plan, std::function<QWidget*()> parent) {
  return [&plan, parent = std::move(parent)](PlanInformationEdit& edit, PlanInformationTab tab) {
    CSummaryDlg dialog(plan, edit, tab, parent ? parent() : nullptr);
    if (dialog.exec() != QDialog::Accepted) return false;
    edit = dialog.Edit();
    return true;
  };
}

}  // namespace quel
