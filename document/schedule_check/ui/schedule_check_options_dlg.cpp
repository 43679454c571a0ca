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
#include "platform/outside_program.h"

namespace quel {
namespace {

QSpinBox* MakeSpin(QWidget* parent, int low, int high) {
  auto* spin = new QSpinBox(parent);
  spin->setRange(low, high);
  return spin;
}

constexpr const char* kScheduleCheckHelpTopic = "ScheduleCheckReport.html";

// The items of a '#' list of the string table.
QStringList ListItems(unsigned int text) { return QString::fromStdString(LoadResString(text)).split('#'); }

void FillFromTokens(QComboBox* box, unsigned int text) {
  for (const QString& item : ListItems(text)) box->addItem(item.trimmed());
}

// The rationale's lines end in CR LF; the edit keeps its lines apart by
// line feeds alone.
QString EditLines(const std::string& text) { return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
std::string TypedLines(const QPlainTextEdit& edit) {
  return edit.toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toStdString();
}

}  // namespace

QCheckBox* CScheduleCheckOptionsDlg::AddBox(QWidget* page, const std::string& key, const QString& text,
                                            int ScheduleCheckOptions::*field) {
  auto* box = new QCheckBox(text, page);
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
    : QDialog(parent), context_(context), model_(context, userFolder) {
  using O = ScheduleCheckOptions;
  setWindowTitle(QString::fromStdString(LoadResString(kStrScheduleCheckData)));
  const QStringList checkTexts = ListItems(kStrScheduleCheckListLabels);
  const QStringList rationaleTexts = ListItems(kStrScheduleCheckRationaleLabels);
  const QStringList optionTexts = ListItems(kStrScheduleCheckOptionLabels);
  const auto item = [](const QStringList& texts, int n) { return n < texts.size() ? texts[n] : QString(); };
  const auto checkText = [&](int n) { return item(checkTexts, n); };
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
  row(AddBox(checks, "ChkConstraint", checkText(0), &O::ChkConstraint));
  row(AddBox(checks, "ChkOutOfSequence", checkText(1), &O::ChkOutOfSequence));
  row(AddBox(checks, "ChkNegativeLags", checkText(2), &O::ChkNegativeLags));
  row(AddBox(checks, "ChkPosLags", checkText(3), &O::ChkPosLags));
  row(AddBox(checks, "CHkSFLinks", checkText(4), &O::CHkSFLinks));
  row(AddBox(checks, "ChkSummaryLinks", checkText(5), &O::ChkSummaryLinks));
  row(AddBox(checks, "ChkOpenEnded", checkText(6), &O::ChkOpenEnded));
  row(AddBox(checks, "ChkLackingPred", checkText(7), &O::ChkLackingPred), 20);
  row(AddBox(checks, "ChkLackingSucc", checkText(8), &O::ChkLackingSucc), 20);
  QHBoxLayout* category = row(AddBox(checks, "ChkIgnoreTasks", checkText(9), &O::ChkIgnoreTasks), 20);
  category_ = MakeSpin(checks, 0, 255);
  category->insertWidget(3, category_);
  category->insertWidget(4, new QLabel(checkText(10), checks));
  QHBoxLayout* lags = row(AddBox(checks, "ChkLagsLonger", checkText(11), &O::ChkLagsLonger));
  lag_ = MakeSpin(checks, -10000, 10000);
  lags->insertWidget(2, lag_);
  lags->insertWidget(3, new QLabel(checkText(12), checks));
  row(AddBox(checks, "ChkLagsBetween", checkText(13), &O::ChkLagsBetween));
  row(AddBox(checks, "ChkFS", checkText(14), &O::ChkFS), 20);
  row(AddBox(checks, "ChkSS", checkText(15), &O::ChkSS), 20);
  row(AddBox(checks, "ChkFF", checkText(16), &O::ChkFF), 20);
  QHBoxLayout* shape = row(AddBox(checks, "ChkDurUncertainty", checkText(17), &O::ChkDurUncertainty));
  shape_ = MakeSpin(checks, 0, 10000);
  shape->insertWidget(2, shape_);
  row(AddBox(checks, "SelectAll", checkText(18), nullptr));
  tabs_->addTab(checks, QString::fromStdString(LoadResString(kStrCheckListTab)));

  auto* rationale = new QWidget(tabs_);
  auto* rationaleLayout = new QVBoxLayout(rationale);
  rationaleLayout->addWidget(AddBox(rationale, "IncludeRationale", item(rationaleTexts, 0), &O::IncludeRationale));
  rationaleList_ = new QComboBox(rationale);
  for (const std::string& check : ScheduleCheckOptionsModel::RationaleListItems())
    rationaleList_->addItem(QString::fromStdString(check));
  rationaleLayout->addWidget(rationaleList_);
  rationaleEdit_ = new QPlainTextEdit(rationale);
  rationaleLayout->addWidget(rationaleEdit_);
  auto* resets = new QHBoxLayout();
  reset_ = new QPushButton(item(rationaleTexts, 1), rationale);
  resetAll_ = new QPushButton(item(rationaleTexts, 2), rationale);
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
  form->addRow(item(optionTexts, 0), reportKind_);
  form->addRow(item(optionTexts, 1), tasksToCheck_);
  form->addRow(AddBox(optionsPage, "BookMark", item(optionTexts, 2), &O::BookMark));
  form->addRow(AddBox(optionsPage, "AddToPlan", item(optionTexts, 3), &O::AddToPlan));
  form->addRow(AddBox(optionsPage, "LaunchPrevious", item(optionTexts, 4), &O::LaunchPrevious));
  tabs_->addTab(optionsPage, QString::fromStdString(LoadResString(kStrScheduleCheckOptionsTab)));

  auto* buttons = new QDialogButtonBox(this);
  runCheck_ = buttons->addButton(QString::fromStdString(LoadResString(kStrScheduleCheckRun)), QDialogButtonBox::AcceptRole);
  runCheck_->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel);
  apply_ = buttons->addButton(QDialogButtonBox::Apply);
  help_ = buttons->addButton(QDialogButtonBox::Help);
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
  rationaleEdit_->setPlainText(EditLines(model_.ChooseRationale(rationaleList_->currentIndex(), {})));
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
    rationaleEdit_->setPlainText(EditLines(model_.ChooseRationale(position, TypedLines(*rationaleEdit_))));
  });
  connect(reset_, &QPushButton::clicked, this, [this] {
    std::string text;
    if (!model_.ResetRationale(text)) return;
    rationaleEdit_->setPlainText(EditLines(text));
    apply_->setEnabled(true);
  });
  connect(resetAll_, &QPushButton::clicked, this, [this] {
    if (!model_.ResetAllRationale()) return;
    rationaleEdit_->setPlainText(EditLines(model_.ShownRationaleText(model_.CurrentCheck())));
    apply_->setEnabled(true);
  });
  connect(runCheck_, &QPushButton::clicked, this, [this] {
    ReadControls();
    if (model_.RunCheck()) accept();
  });
  connect(apply_, &QPushButton::clicked, this, [this] {
    ReadControls();
    if (model_.Apply(TypedLines(*rationaleEdit_))) apply_->setEnabled(false);
  });
  connect(help_, &QPushButton::clicked, this, [this] { ShowHelpTopic(context_, kScheduleCheckHelpTopic); });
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
