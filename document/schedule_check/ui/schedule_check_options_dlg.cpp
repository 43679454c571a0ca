#include "document/schedule_check/ui/schedule_check_options_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "document/string_ids.h"

namespace quel {
namespace {

QSpinBox* MakeSpin(QWidget* parent, int low, int high) {
  auto* spin = new QSpinBox(parent);
  spin->setRange(low, high);
  return spin;
}

void FillFromTokens(QComboBox* box, unsigned int text) {
  for (const QString& item : QString::fromStdString(LoadResString(text)).split('#')) box->addItem(item.trimmed());
}

}  // namespace

QCheckBox* CScheduleCheckOptionsDlg::AddBox(QWidget* page, const std::string& key, const char* text,
                                            int ScheduleCheckOptions::*field) {
  auto* box = new QCheckBox(QString::fromUtf8(text), page);
  boxes_[key] = box;
  if (field != nullptr) fields_[box] = field;
  return box;
}

QCheckBox* CScheduleCheckOptionsDlg::Box(const std::string& key) const {
  const auto found = boxes_.find(key);
  return found != boxes_.end() ? found->second : nullptr;
}

CScheduleCheckOptionsDlg::CScheduleCheckOptionsDlg(ApplicationContext& context, const std::filesystem::path& userFolder,
                                                   QWidget* parent)
    : QDialog(parent), model_(context, userFolder) {
  using O = ScheduleCheckOptions;
  setWindowTitle("Schedule Check");
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  layout->addWidget(tabs_);

  auto* checks = new QWidget(tabs_);
  auto* list = new QVBoxLayout(checks);
  const auto row = [&](QCheckBox* box, int indent = 0) {
    auto* line = new QHBoxLayout();
    line->addSpacing(indent);
    line->addWidget(box);
    line->addStretch();
    list->addLayout(line);
    return line;
  };
  row(AddBox(checks, "ChkConstraint", "Constraints", &O::ChkConstraint));
  row(AddBox(checks, "ChkOutOfSequence", "Out of sequence updates (\"broken logic\")", &O::ChkOutOfSequence));
  row(AddBox(checks, "ChkNegativeLags", "Negative lags (\"leads\")", &O::ChkNegativeLags));
  row(AddBox(checks, "ChkPosLags", "Positive lags on Finish to Start links", &O::ChkPosLags));
  row(AddBox(checks, "CHkSFLinks", "Start to Finish links", &O::CHkSFLinks));
  row(AddBox(checks, "ChkSummaryLinks", "Links to or from summary tasks", &O::ChkSummaryLinks));
  row(AddBox(checks, "ChkOpenEnded", "Open ended task (does not include ignored tasks)", &O::ChkOpenEnded));
  row(AddBox(checks, "ChkLackingPred", "Lacking predecessors (\"start tasks\")", &O::ChkLackingPred), 20);
  row(AddBox(checks, "ChkLackingSucc", "Lacking successors (\"finish tasks\")", &O::ChkLackingSucc), 20);
  QHBoxLayout* category = row(AddBox(checks, "ChkIgnoreTasks", "Ignore link category", &O::ChkIgnoreTasks), 20);
  category_ = MakeSpin(checks, 0, 255);
  category->insertWidget(3, category_);
  category->insertWidget(4, new QLabel("and above", checks));
  QHBoxLayout* lags = row(AddBox(checks, "ChkLagsLonger", "Lags longer than", &O::ChkLagsLonger));
  lag_ = MakeSpin(checks, -10000, 10000);
  lags->insertWidget(2, lag_);
  lags->insertWidget(3, new QLabel("planning units", checks));
  row(AddBox(checks, "ChkLagsBetween", "Lags between tasks with different calendars", &O::ChkLagsBetween));
  row(AddBox(checks, "ChkFS", "For Finish to Start links", &O::ChkFS), 20);
  row(AddBox(checks, "ChkSS", "For Start to Start links", &O::ChkSS), 20);
  row(AddBox(checks, "ChkFF", "For Finish to Finish links", &O::ChkFF), 20);
  QHBoxLayout* shape = row(AddBox(checks, "ChkDurUncertainty", "Duration uncertainty distribution shape", &O::ChkDurUncertainty));
  shape_ = MakeSpin(checks, 0, 10000);
  shape->insertWidget(2, shape_);
  row(AddBox(checks, "SelectAll", "Select all checks", nullptr));
  tabs_->addTab(checks, QString::fromStdString(LoadResString(kStrCheckListTab)));

  auto* rationale = new QWidget(tabs_);
  auto* rationaleLayout = new QVBoxLayout(rationale);
  rationaleLayout->addWidget(AddBox(rationale, "IncludeRationale", "Include rationale in report", &O::IncludeRationale));
  rationaleList_ = new QComboBox(rationale);
  for (const std::string& item : ScheduleCheckOptionsModel::RationaleListItems())
    rationaleList_->addItem(QString::fromStdString(item));
  rationaleLayout->addWidget(rationaleList_);
  rationaleEdit_ = new QPlainTextEdit(rationale);
  rationaleLayout->addWidget(rationaleEdit_);
  auto* resets = new QHBoxLayout();
  reset_ = new QPushButton("Reset", rationale);
  resetAll_ = new QPushButton("Reset All Rationale", rationale);
  resets->addWidget(reset_);
  resets->addWidget(resetAll_);
  resets->addStretch();
  rationaleLayout->addLayout(resets);
  tabs_->addTab(rationale, QString::fromStdString(LoadResString(kStrRationaleTab)));

  auto* optionsPage = new QWidget(tabs_);
  auto* form = new QFormLayout(optionsPage);
  reportKind_ = new QComboBox(optionsPage);
  FillFromTokens(reportKind_, kStrReportKinds);
  tasksToCheck_ = new QComboBox(optionsPage);
  FillFromTokens(tasksToCheck_, kStrTasksToCheckKinds);
  form->addRow("View", reportKind_);
  form->addRow("Check", tasksToCheck_);
  form->addRow(AddBox(optionsPage, "BookMark", "Bookmark tasks after report is produced", &O::BookMark));
  form->addRow(AddBox(optionsPage, "AddToPlan", "Add check details to plan", &O::AddToPlan));
  form->addRow(AddBox(optionsPage, "LaunchPrevious", "Always ask to launch previous report", &O::LaunchPrevious));
  tabs_->addTab(optionsPage, QString::fromStdString(LoadResString(kStrScheduleCheckOptionsTab)));

  auto* buttons = new QDialogButtonBox(this);
  runCheck_ = buttons->addButton("Run Check", QDialogButtonBox::AcceptRole);
  runCheck_->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel);
  apply_ = buttons->addButton(QDialogButtonBox::Apply);
  layout->addWidget(buttons);

  const ScheduleCheckOptions& o = model_.options;
  for (auto& [box, field] : fields_) box->setChecked(o.*field != 0);
  category_->setValue(o.ChkIgnoreLinkNumber);
  lag_->setValue(o.ChkLagLength);
  shape_->setValue(o.ShapeNumber);
  reportKind_->setCurrentIndex(o.FullReport);
  tasksToCheck_->setCurrentIndex(o.AllTasks);
  rationaleList_->setCurrentIndex(o.RationaleIndex);
  ShowState();
  apply_->setEnabled(false);
  model_.LoadRationale();
  showing_ = true;
  rationaleEdit_->setPlainText(QString::fromStdString(model_.ChooseRationale(rationaleList_->currentIndex(), {})));
  showing_ = false;
  initialised_ = true;

  for (auto& [box, field] : fields_)
    connect(box, &QCheckBox::clicked, this, [this] {
      ReadControls();
      ShowState();
      Changed();
    });
  connect(Box("SelectAll"), &QCheckBox::clicked, this, [this](bool on) {
    model_.SelectAllChecks(on);
    for (auto& [box, field] : fields_) box->setChecked(model_.options.*field != 0);
    ShowState();
    Changed();
  });
  for (QSpinBox* spin : {category_, lag_, shape_}) connect(spin, &QSpinBox::valueChanged, this, [this] { Changed(); });
  for (QComboBox* combo : {reportKind_, tasksToCheck_})
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
  connect(rationaleEdit_, &QPlainTextEdit::textChanged, this, [this] { Changed(); });
  connect(rationaleList_, &QComboBox::currentIndexChanged, this, [this](int position) {
    const std::string text = model_.ChooseRationale(position, rationaleEdit_->toPlainText().toStdString());
    rationaleEdit_->setPlainText(QString::fromStdString(text));
  });
  connect(reset_, &QPushButton::clicked, this, [this] {
    std::string text;
    if (!model_.ResetRationale(text)) return;
    rationaleEdit_->setPlainText(QString::fromStdString(text));
    apply_->setEnabled(true);
  });
  connect(resetAll_, &QPushButton::clicked, this, [this] {
    if (!model_.ResetAllRationale()) return;
    rationaleEdit_->setPlainText(QString::fromStdString(model_.RationaleText(model_.CurrentCheck())));
    apply_->setEnabled(true);
  });
  connect(runCheck_, &QPushButton::clicked, this, [this] {
    ReadControls();
    if (model_.RunCheck()) accept();
  });
  connect(apply_, &QPushButton::clicked, this, [this] {
    ReadControls();
    if (model_.Apply(rationaleEdit_->toPlainText().toStdString())) apply_->setEnabled(false);
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CScheduleCheckOptionsDlg::ReadControls() {
  ScheduleCheckOptions& o = model_.options;
  for (auto& [box, field] : fields_) o.*field = box->isChecked() ? 1 : 0;
  o.ChkIgnoreLinkNumber = category_->value();
  o.ChkLagLength = lag_->value();
  o.ShapeNumber = shape_->value();
  o.FullReport = reportKind_->currentIndex();
  o.AllTasks = tasksToCheck_->currentIndex();
  o.RationaleIndex = rationaleList_->currentIndex();
}

void CScheduleCheckOptionsDlg::ShowState() {
  Box("SelectAll")->setChecked(model_.AllChecksSelected());
  for (const char* key : {"ChkLackingPred", "ChkLackingSucc", "ChkIgnoreTasks"})
    Box(key)->setEnabled(model_.OpenEndedBoxesEnabled());
  category_->setEnabled(model_.CategoryEditEnabled());
  lag_->setEnabled(model_.LagEditEnabled());
  for (const char* key : {"ChkFS", "ChkSS", "ChkFF"}) Box(key)->setEnabled(model_.LinkKindBoxesEnabled());
  shape_->setEnabled(model_.ShapeEditEnabled());
}

void CScheduleCheckOptionsDlg::Changed() {
  if (initialised_) apply_->setEnabled(true);
}

}  // namespace quel
