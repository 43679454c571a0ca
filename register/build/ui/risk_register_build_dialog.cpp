/*
 * Lets the user tick risk plans and risks, starts the build and shows its progress. The
 * constructor lays out the widgets, fills selections_ from the register and shows it in the lists;
 * OnBuild reads the ticks back and runs the builder within the click handler. Rows and selections
 * are matched by position, so neither may be reordered in between. DialogBuildHost stands between
 * builder and program: it handles status, progress and the wait cursor here and passes requests
 * about plans on to the program's host.
 */
#include "register/build/ui/risk_register_build_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "register/build/build_dialog_sources.h"
#include "register/build/risk_plan_builder.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

// The dialog's status line and progress bar in front of the program's host.
class DialogBuildHost final : public IRiskPlanBuildHost {
 public:
  // Holds references only; OnBuild creates it on the stack for the length of one build.
  DialogBuildHost(CRiskRegisterBuildDlg& dialog, IRiskPlanBuildHost& host) : dialog_(dialog), host_(host) {}

  CBrenmoDoc* OpenBuiltPlan(const std::filesystem::path& path) override { return host_.OpenBuiltPlan(path); }
  std::vector<CBrenmoDoc*> OpenPlans() override { return host_.OpenPlans(); }
  void ClosePlanUnsaved(CBrenmoDoc& plan) override { host_.ClosePlanUnsaved(plan); }
  void MarkBuiltPlan(CBrenmoDoc& plan) override { host_.MarkBuiltPlan(plan); }
  // Qt keeps override cursors on a stack, so each call with true needs one with false.
  // WaitCursorScope in the builder makes these pairs.
  void SetWaitCursor(bool on) override {
    if (on)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  }
  void SetStatus(const std::string& text) override { dialog_.SetStatusText(QString::fromStdString(text)); }
  void SetProgressRange(int count) override { dialog_.SetProgressRange(count); }
  void SetProgress(int position) override { dialog_.SetProgressPosition(position); }

 private:
  CRiskRegisterBuildDlg& dialog_;
  IRiskPlanBuildHost& host_;
};

// The group box belongs to the parent and the list to the group box, so Qt deletes both and the
// returned pointer must not be deleted by the caller.
QListWidget* AddCheckList(QVBoxLayout& layout, const QString& title, QWidget& parent) {
  auto* group = new QGroupBox(title, &parent);
  auto* inner = new QVBoxLayout(group);
  auto* list = new QListWidget(group);
  inner->addWidget(list);
  layout.addWidget(group);
  return list;
}

void AddItems(QListWidget& list, const std::vector<BuildRiskItem>& items) {
  for (const BuildRiskItem& entry : items) {
    // Passing the list to the constructor appends the item, so row i shows items[i]; ReadChecks
    // relies on this.
    auto* item = new QListWidgetItem(QString::fromStdString(entry.text), &list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Qt draws no check box for an item without a check state, so the unticked state is set as
    // well.
    item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
  }
}

void SetAll(QListWidget& list, bool checked) {
  for (int i = 0; i < list.count(); ++i) list.item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// "Select All" and "De-select All" under a risk list.
void AddListButtons(QVBoxLayout& layout, QListWidget& list, QWidget& parent) {
  auto* row = new QHBoxLayout;
  auto* all = new QPushButton(QObject::tr("Select All"), &parent);
  auto* none = new QPushButton(QObject::tr("De-select All"), &parent);
  // Push buttons in a dialog are auto-default and would take the Enter key from Build while they
  // have the focus.
  all->setAutoDefault(false);
  none->setAutoDefault(false);
  // The list is also the context object, so the connection ends with it and the captured reference
  // is not used afterwards.
  QObject::connect(all, &QPushButton::clicked, &list, [&list] { SetAll(list, true); });
  QObject::connect(none, &QPushButton::clicked, &list, [&list] { SetAll(list, false); });
  row->addWidget(all);
  row->addWidget(none);
  row->addStretch();
  layout.addLayout(row);
}

void ReadChecks(const QListWidget& list, std::vector<BuildRiskItem>& items) {
  // Stops at the shorter of the two: with three rows and two items, only rows 0 and 1 are read.
  for (int i = 0; i < list.count() && i < static_cast<int>(items.size()); ++i)
    items[static_cast<std::size_t>(i)].checked = list.item(i)->checkState() == Qt::Checked;
}

}  // namespace

CRiskRegisterBuildDlg::CRiskRegisterBuildDlg(CBrenmoDoc& plan, CRiskRegisterDlg& registerDlg, IRiskPlanBuildHost& host,
                                             QWidget* parent)
    : QDialog(parent), plan_(plan), registerDlg_(registerDlg), host_(host) {
  setWindowTitle(tr("Build Impacted Risk Plan(s)"));
  auto* layout = new QVBoxLayout(this);
  auto* lists = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  riskPlans_ = AddCheckList(*left, tr("Risk Plans"), *this);
  expand_ = new QCheckBox(tr("Expand Tasks to Show Risks"), this);
  left->addWidget(expand_);
  openRisks_ = AddCheckList(*right, tr("Open Risks"), *this);
  AddListButtons(*right, *openRisks_, *this);
  proposedRisks_ = AddCheckList(*right, tr("Proposed Risks"), *this);
  AddListButtons(*right, *proposedRisks_, *this);
  lists->addLayout(left, 1);
  lists->addLayout(right, 2);
  layout->addLayout(lists);
  progress_ = new QProgressBar(this);
  // The bar and the label stay hidden until the build reports: SetProgressRange shows the one and
  // SetStatusText the other.
  progress_->hide();
  status_ = new QLabel(this);
  status_->hide();
  layout->addWidget(progress_);
  layout->addWidget(status_);
  auto* buttons = new QDialogButtonBox(this);
  // The accept role does not close the dialog, as the box's accepted signal is not connected. The
  // click runs OnBuild, which decides.
  build_ = buttons->addButton(tr("Build"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QDialogButtonBox::Cancel);
  build_->setDefault(true);
  layout->addWidget(buttons);
  connect(build_, &QPushButton::clicked, this, &CRiskRegisterBuildDlg::OnBuild);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Must come before FillLists, which only copies selections_ into the widgets made above.
  selections_.Fill(plan_, BuildDialogRisks(registerDlg_), BuildDialogPlanNames(registerDlg_),
                   BuildDialogActivePlan(registerDlg_), plan_.Context().GetProfile());
  FillLists();
}

void CRiskRegisterBuildDlg::FillLists() {
  AddItems(*openRisks_, selections_.openRisks);
  AddItems(*proposedRisks_, selections_.proposedRisks);
  for (const BuildPlanItem& entry : selections_.plans) {
    auto* item = new QListWidgetItem(QString::fromStdString(entry.name), riskPlans_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
  }
  expand_->setChecked(selections_.expandRisks);
}

void CRiskRegisterBuildDlg::TakeChecks() {
  ReadChecks(*openRisks_, selections_.openRisks);
  ReadChecks(*proposedRisks_, selections_.proposedRisks);
  // Same matching by row as in ReadChecks, written out because the plans have an item type of
  // their own.
  for (int i = 0; i < riskPlans_->count() && i < static_cast<int>(selections_.plans.size()); ++i)
    selections_.plans[static_cast<std::size_t>(i)].checked = riskPlans_->item(i)->checkState() == Qt::Checked;
  selections_.expandRisks = expand_->isChecked();
}

void CRiskRegisterBuildDlg::OnBuild() {
  // The builder reads selections_ and not the widgets, so the ticks must be taken over first.
  TakeChecks();
  DialogBuildHost host(*this, host_);
  // A false result, given for a plan that has no path yet, leaves the dialog open with its ticks.
  // Skipped plans still give true and close it.
  if (BuildImpactedRiskPlans({plan_, selections_, registerDlg_.m_Options, registerDlg_.m_listUserFields}, host)) accept();
}

void CRiskRegisterBuildDlg::SetStatusText(const QString& text) {
  status_->setText(text);
  status_->show();
}

void CRiskRegisterBuildDlg::SetProgressRange(int count) {
  // AddMitigationTasks calls this for each plan with its number of risks, so the bar starts again
  // from 0 each time. A count of 0 makes Qt show a busy bar.
  progress_->setRange(0, count);
  progress_->setValue(0);
  progress_->show();
}

// QProgressBar ignores a value outside its range, so the range has to be set first.
void CRiskRegisterBuildDlg::SetProgressPosition(int position) { progress_->setValue(position); }

}  // namespace quel
