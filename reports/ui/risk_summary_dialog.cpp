/*
 * Presents the report options as tabs of check boxes, radio buttons and task grids, and hands each
 * change to the rules object, which decides what is ticked and enabled. A click goes from the
 * widget to a setter of rules_ and then to ShowState, which reads all boxes and radios back. While
 * showing_ is set, the handlers ignore signals, since the code itself is changing the widgets. The
 * input list belongs to the dialog and is copied to the rules at each pick; the output list is the
 * caller's and is changed in place.
 */
#include "reports/ui/risk_summary_dialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "document/task_select/ui/task_picker_dlg.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/outside_program.h"
#include "reports/string_ids.h"
#include "reports/summary/risk_summary_dlg.h"

namespace quel {

namespace {

// The "ID" column heading the task grids share with the program's other task lists.
constexpr unsigned int kSummaryIdHeading = 9740;
constexpr const char* kSummaryHelpTopic = "SummaryRiskReport.html";
constexpr const char* kSummaryPickerSettings = "SummaryRiskReport";

// Splits one resource string at '#', so "A#B#C" gives the parts 0, 1 and 2. Callers read a part
// with value(), which yields an empty text rather than failing when the resource has too few
// parts.
QStringList SummaryTexts(unsigned int text) { return QString::fromStdString(LoadResString(text)).split('#'); }
QString SummaryText(unsigned int text) { return QString::fromStdString(LoadResString(text)); }

// Positions within the '#'-separated group titles; the order here must match the resource string.
enum SummaryGroupText : int { kGroupTaskData = 0, kGroupPlanData, kGroupDistribution, kGroupTornado, kGroupRegister };
// Positions within the button texts, which also hold the captions of the task radios; the order
// must match the resource string.
enum SummaryButtonText : int { kTextAll = 0, kTextFiltered, kTextSelected, kTextSelect, kTextBuild, kTextCancel, kTextHelp };

// The grid starts without rows and without a parent; the layout it is added to gives it an owner.
// Switching off the edit triggers blocks typing only, so cells flagged as checkable can still be
// ticked.
QTableWidget* MakeSummaryGrid(const QStringList& headings) {
  auto* grid = new QTableWidget(0, static_cast<int>(headings.size()));
  grid->setHorizontalHeaderLabels(headings);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->horizontalHeader()->setStretchLastSection(true);
  return grid;
}

// The flags replace the default ones, which leaves out editing and ticking. The table takes
// ownership when the item is set into it.
QTableWidgetItem* ReadOnlyItem(const std::string& text) {
  auto* item = new QTableWidgetItem(QString::fromStdString(text));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace

// The order of steps matters: the boxes exist before the pages, because MakeGroup places them
// through Box(), and the pages exist before the grids are filled and ShowState touches their
// widgets.
CRiskSummaryDialog::CRiskSummaryDialog(CBrenmoDoc& plan, CRiskSummaryDlg& rules, RiskSummaryTaskList& outputTasks,
                                       QWidget* parent)
    : QDialog(parent), plan_(plan), rules_(rules), outputTasks_(outputTasks) {
  setWindowTitle(SummaryText(kStrSummaryReportTitle));
  const PlanRecords& records = plan_.GetRecords();
  // The ids are kept in plan order and go with every pick to PickedSummaryTasks.
  for (int i = 0; i < records.GetTaskCount(); ++i) planIds_.push_back(records.GetTask(i)->ID);
  const QStringList checkTexts = SummaryTexts(kStrSummaryReportChecks);
  for (int check = 0; check < kRiskSummaryCheckCount; ++check) {
    auto* box = new QCheckBox(checkTexts.value(check));
    // The name is passed with its length, so it need not end in a null character.
    box->setObjectName(QString::fromUtf8(RiskSummaryCheckAt(check).valueName.data(),
                                         static_cast<qsizetype>(RiskSummaryCheckAt(check).valueName.size())));
    // Set before the signal is connected, so showing the stored value does not write it back to
    // the rules.
    box->setChecked(rules_.GetCheck(check));
    connect(box, &QCheckBox::toggled, this, [this, check](bool on) {
      if (showing_) return;
      rules_.SetCheck(check, on);
      // One check can change whether others are enabled, so the whole state is shown again.
      ShowState();
    });
    boxes_[static_cast<std::size_t>(check)] = box;
  }
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(SummaryText(kStrSummaryReportIntro));
  intro->setWordWrap(true);
  layout->addWidget(intro);
  tabs_ = new QTabWidget;
  tabs_->addTab(MakeInputsPage(), SummaryText(kStrRiskInputsTab));
  tabs_->addTab(MakeOutputsPage(), SummaryText(kStrRiskOutputsTab));
  tabs_->addTab(MakeRegisterPage(), SummaryText(kStrRiskRegisterTab));
  // Connected only after the tabs are added: adding the first tab already emits currentChanged,
  // and TabChosen would then reach widgets of pages not yet made.
  connect(tabs_, &QTabWidget::currentChanged, this, &CRiskSummaryDialog::TabChosen);
  layout->addWidget(tabs_);
  const QStringList buttonTexts = SummaryTexts(kStrSummaryReportButtons);
  auto* buttons = new QDialogButtonBox;
  build_ = buttons->addButton(buttonTexts.value(kTextBuild), QDialogButtonBox::AcceptRole);
  build_->setDefault(true);
  cancel_ = buttons->addButton(buttonTexts.value(kTextCancel), QDialogButtonBox::RejectRole);
  QPushButton* help = buttons->addButton(buttonTexts.value(kTextHelp), QDialogButtonBox::HelpRole);
  // Build itself calls accept() after storing the choices, so the button's click is connected
  // rather than the box's accepted signal.
  connect(build_, &QPushButton::clicked, this, &CRiskSummaryDialog::Build);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(plan_.Context(), kSummaryHelpTopic); });
  layout->addWidget(buttons);
  setMinimumWidth(640);
  // The input list takes over the ids the rules already hold before its grid is filled from it.
  inputTasks_.SyncDocument(rules_.InputTaskIds());
  FillInputGrid();
  FillOutputGrid();
  ShowState();
}

// Lays out existing boxes and creates none, so boxes_ must be filled first. An entry of `indented`
// has an effect only if it is also in `checks`.
QWidget* CRiskSummaryDialog::MakeGroup(int title, const std::vector<int>& checks, const std::vector<int>& indented) {
  auto* group = new QGroupBox(SummaryTexts(kStrSummaryReportGroups).value(title));
  auto* column = new QVBoxLayout(group);
  for (const int check : checks) {
    // The boxes that depend on the one above them stand indented under it.
    if (std::find(indented.begin(), indented.end(), check) == indented.end()) {
      column->addWidget(Box(check));
      continue;
    }
    auto* row = new QHBoxLayout;
    row->addSpacing(20);
    row->addWidget(Box(check));
    column->addLayout(row);
  }
  return group;
}

QWidget* CRiskSummaryDialog::MakeInputsPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* groups = new QHBoxLayout;
  groups->addWidget(MakeGroup(kGroupTaskData, {kChkRiTu, kChkRiPb, kChkRiTe, kChkRiPl, kChkRiRu, kChkRiCor}));
  groups->addWidget(MakeGroup(kGroupPlanData, {kChkRiTqr, kChkRiPc, kChkRiRc, kChkRiRe}));
  layout->addLayout(groups);
  const QStringList texts = SummaryTexts(kStrSummaryReportButtons);
  auto* choice = new QHBoxLayout;
  // The option values double as indexes into radios_, and ShowState turns the index back into an
  // option, so they must stay 0 to 2.
  for (const int option : {kRiskSummaryAllTasks, kRiskSummaryFilteredTasks, kRiskSummarySelectedTasks}) {
    auto* radio = new QRadioButton(texts.value(option == kRiskSummaryAllTasks        ? kTextAll
                                               : option == kRiskSummaryFilteredTasks ? kTextFiltered
                                                                                     : kTextSelected));
    radio->setChecked(rules_.GetTaskChoice() == option);
    connect(radio, &QRadioButton::toggled, this, [this, option](bool on) {
      // Switching radios emits toggled twice, once for the button going off and once for the one
      // going on; only the latter stores a choice.
      if (showing_ || !on) return;
      rules_.SetTaskChoice(option);
      ShowState();
    });
    radios_[static_cast<std::size_t>(option)] = radio;
    choice->addWidget(radio);
  }
  selectInput_ = new QPushButton(texts.value(kTextSelect));
  connect(selectInput_, &QPushButton::clicked, this, &CRiskSummaryDialog::PickInputs);
  choice->addStretch();
  choice->addWidget(selectInput_);
  layout->addLayout(choice);
  inputGrid_ = MakeSummaryGrid({SummaryText(kSummaryIdHeading), SummaryText(kStrDescriptionHeading)});
  inputGrid_->setColumnWidth(0, 140);
  layout->addWidget(inputGrid_);
  return page;
}

QWidget* CRiskSummaryDialog::MakeOutputsPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* groups = new QHBoxLayout;
  groups->addWidget(MakeGroup(kGroupDistribution, {kChkDgFinish, kChkDgCost, kChkDgNpv, kChkDgIrr}));
  groups->addWidget(MakeGroup(kGroupTornado, {kChkTgDurSen, kChkTgCost, kChkTgSsi, kChkTgCrit, kChkTgCruc}));
  layout->addLayout(groups);
  auto* row = new QHBoxLayout;
  selectOutput_ = new QPushButton(SummaryTexts(kStrSummaryReportButtons).value(kTextSelect));
  connect(selectOutput_, &QPushButton::clicked, this, &CRiskSummaryDialog::PickOutputs);
  row->addStretch();
  row->addWidget(selectOutput_);
  layout->addLayout(row);
  outputGrid_ = MakeSummaryGrid({SummaryText(kSummaryIdHeading), SummaryText(kStrDescriptionHeading),
                                 SummaryText(kStrSummaryFinishHeading), SummaryText(kStrLoadingCosts),
                                 SummaryText(kStrSummaryDurSenHeading), SummaryText(kStrSummaryCostSenHeading)});
  // The graph columns name their graph in the heading's tip.
  for (int column = 2; column < 2 + kSummaryGraphCount; ++column)
    outputGrid_->horizontalHeaderItem(column)->setToolTip(
        SummaryText(column < 4 ? kStrSummaryDistributionHeading : kStrSummaryTornadoHeading));
  // Fits the columns to the headings while the grid is empty; FillOutputGrid does it again with
  // rows.
  outputGrid_->resizeColumnsToContents();
  // The grid row is used directly as the index into the output list, which holds because
  // FillOutputGrid adds rows in list order and sorting is not enabled. Ticking row 4, column 3
  // sets graph 1 of entry 4.
  connect(outputGrid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (showing_ || item->column() < 2) return;
    outputTasks_.SetGraph(static_cast<std::size_t>(item->row()), item->column() - 2,
                          item->checkState() == Qt::Checked);
  });
  layout->addWidget(outputGrid_);
  return page;
}

QWidget* CRiskSummaryDialog::MakeRegisterPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(MakeGroup(kGroupRegister,
                              {kChkRrRs, kChkRrRm, kChkRrDri, kChkRrEri, kChkRrRa, kChkRrMa, kChkRrIt, kChkRrRt,
                               kChkRrRtDs, kChkRrRtCs},
                              {kChkRrEri, kChkRrRa, kChkRrMa, kChkRrIt, kChkRrRtDs, kChkRrRtCs}));
  layout->addStretch();
  return page;
}

void CRiskSummaryDialog::TabChosen(int tab) {
  if (showing_) return;
  // A page that refuses has shown its message; the previous page stays.
  if (!rules_.OnChangeActiveTab(tab)) {
    // Moving back emits currentChanged again; the flag stops that signal from asking the rules for
    // a second page change.
    showing_ = true;
    tabs_->setCurrentIndex(rules_.GetActiveTab());
    showing_ = false;
  }
  ShowState();
}

// Clears showing_ at the end instead of restoring it, so it must not be called from a stretch of
// code that still needs the flag set.
void CRiskSummaryDialog::ShowState() {
  showing_ = true;
  for (int check = 0; check < kRiskSummaryCheckCount; ++check) {
    QCheckBox* box = Box(check);
    box->setChecked(rules_.GetCheck(check));
    box->setEnabled(rules_.IsCheckEnabled(check));
  }
  for (std::size_t choice = 0; choice < radios_.size(); ++choice) {
    // Qt does not let the checked button of an exclusive group be unchecked directly. With
    // exclusivity off, each radio takes its own value: when the choice goes from 0 to 2, radio 0
    // goes off first and radio 2 comes on last.
    radios_[choice]->setAutoExclusive(false);
    radios_[choice]->setChecked(rules_.GetTaskChoice() == static_cast<int>(choice));
    radios_[choice]->setAutoExclusive(true);
    radios_[choice]->setEnabled(rules_.IsTaskChoiceEnabled());
  }
  selectInput_->setEnabled(rules_.IsInputPickEnabled());
  inputGrid_->setEnabled(rules_.IsInputPickEnabled());
  selectOutput_->setEnabled(rules_.IsOutputPickEnabled());
  outputGrid_->setEnabled(rules_.IsOutputPickEnabled());
  showing_ = false;
}

void CRiskSummaryDialog::FillInputGrid() {
  inputGrid_->setRowCount(0);
  for (const SummaryTaskRow& row : inputTasks_.Rows()) {
    // An id the plan does not find still gets a row, with an empty description.
    const CTask* task = plan_.FindTaskById(row.id);
    const int at = inputGrid_->rowCount();
    inputGrid_->insertRow(at);
    inputGrid_->setItem(at, 0, ReadOnlyItem(row.id));
    inputGrid_->setItem(at, 1, ReadOnlyItem(task != nullptr ? task->Description : std::string()));
  }
}

void CRiskSummaryDialog::FillOutputGrid() {
  // The previous value is put back at the end, so a caller that had already set the flag keeps it.
  // Without the flag, setting the cells would run the itemChanged handler and write to the list
  // being read.
  const bool wasShowing = showing_;
  showing_ = true;
  outputGrid_->setRowCount(0);
  for (const SummaryTaskRow& row : outputTasks_.Rows()) {
    const CTask* task = plan_.FindTaskById(row.id);
    const int at = outputGrid_->rowCount();
    outputGrid_->insertRow(at);
    outputGrid_->setItem(at, 0, ReadOnlyItem(row.id));
    outputGrid_->setItem(at, 1, ReadOnlyItem(task != nullptr ? task->Description : std::string()));
    for (int graph = 0; graph < kSummaryGraphCount; ++graph) {
      auto* cell = new QTableWidgetItem;
      cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
      cell->setCheckState(row.graphs[static_cast<std::size_t>(graph)] ? Qt::Checked : Qt::Unchecked);
      // Graph 0 stands in column 2, after the id and the description.
      outputGrid_->setItem(at, 2 + graph, cell);
    }
  }
  outputGrid_->resizeColumnsToContents();
  showing_ = wasShowing;
}

void CRiskSummaryDialog::TakeInputPick(const std::vector<std::string>& chosen) {
  std::vector<std::string> picked = PickedSummaryTasks(chosen, planIds_);
  // The list is synchronised before the ids are moved into the rules, since `picked` must not be
  // read afterwards.
  inputTasks_.SyncDocument(picked);
  rules_.SetInputTaskIds(std::move(picked));
  FillInputGrid();
}

void CRiskSummaryDialog::TakeOutputPick(const std::vector<std::string>& chosen) {
  // Changes the caller's list at once, without waiting for Build.
  outputTasks_.SyncDocument(PickedSummaryTasks(chosen, planIds_));
  FillOutputGrid();
}

// The rows now in the list are passed as the initial ticks. If the picker gives no result, the
// list, the rules and the grid stay as they are.
void CRiskSummaryDialog::PickInputs() {
  std::vector<std::string> ticked;
  for (const SummaryTaskRow& row : inputTasks_.Rows()) ticked.push_back(row.id);
  if (const auto chosen = PickTasks(plan_, ticked, kSummaryPickerSettings, this)) TakeInputPick(*chosen);
}

// Uses the same picker settings name as the input pick.
void CRiskSummaryDialog::PickOutputs() {
  std::vector<std::string> ticked;
  for (const SummaryTaskRow& row : outputTasks_.Rows()) ticked.push_back(row.id);
  if (const auto chosen = PickTasks(plan_, ticked, kSummaryPickerSettings, this)) TakeOutputPick(*chosen);
}

void CRiskSummaryDialog::Build() {
  // The choices are stored before accept() ends the dialog, so they are in place when exec()
  // returns.
  rules_.OnOK(outputTasks_.WriteDocument());
  accept();
}

}  // namespace quel
