/*
 * Turns one options record into a form and back. The constructor loads the record and sets the
 * controls from it; ApplyOptions() reads the controls into the same record and stores it. A table
 * pairs each check's bit with a caption, and a map keyed by the bit finds its check box again, so
 * both directions cover the same checks. OK applies and closes, Apply applies and stays open, and
 * Cancel leaves the record as it was last applied.
 */
#include "companions/msp_addin/ui/frm_schedule_checker.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "companions/common/application_settings.h"
#include "companions/msp_addin/addin_messages.h"

namespace quel {

namespace {

struct CheckRow {
  long bit;
  const char* caption;
};

// Table order is row order in the grid. The constructor puts three extra boxes at the fixed rows
// 0, 1 and 2, so moving the first rows parts them from their neighbours. Bits must differ, as they
// are the keys of checks_.
constexpr CheckRow kCheckRows[] = {
    {kCheckConstraints, "Constraints"},
    {kCheckOpenEnds, "Open Ended tasks (start and finish tasks)"},
    {kCheckBrokenLogic, "Out of sequence updates (Broken Logic)"},
    {kCheckLongLags, "Links with lags longer than"},
    {kCheckNegativeLags, "Negative Lags"},
    {kCheckPositiveFsLags, "Positive lags on Finish to Start links"},
    {kCheckStartToFinish, "Start to Finish links"},
    {kCheckTaskProgress, "Task Progress"},
    {kCheckDistributionVariance, "Duration Risk Validation"},
    {kCheckBookmark, "Bookmark tasks after report is produced (uses Flag 19)"},
};

}  // namespace

frmScheduleChecker::frmScheduleChecker(ApplicationSettings& settings, IPrompt& prompt, QWidget* parent)
    : QDialog(parent), settings_(settings), prompt_(prompt), options_(LoadScheduleCheckerOptions(settings)) {
  setWindowTitle(QStringLiteral("Schedule Checker"));
  setObjectName(QStringLiteral("frmScheduleChecker"));
  auto* layout = new QVBoxLayout(this);
  auto* checksBox = new QGroupBox(QStringLiteral("Checks"), this);
  auto* grid = new QGridLayout(checksBox);
  txtLongLag_ = new QLineEdit(QString::number(options_.longLagDays), checksBox);
  txtLongLag_->setObjectName(QStringLiteral("txtLongLag"));
  txtVariance_ = new QLineEdit(QString::number(options_.varianceThreshold), checksBox);
  txtVariance_->setObjectName(QStringLiteral("txtVariance"));
  int row = 0;
  for (const CheckRow& check : kCheckRows) {
    auto* box = new QCheckBox(QString::fromLatin1(check.caption), checksBox);
    box->setChecked((options_.checks & check.bit) != 0);
    // The group box owns the check boxes; the map only points to them. CheckBox() uses at(), which
    // throws for a bit that has no row.
    checks_[check.bit] = box;
    grid->addWidget(box, row, 0);
    // The thresholds are placed by bit and follow their check if the table is reordered; now they
    // land in rows 3 and 8.
    if (check.bit == kCheckLongLags) grid->addWidget(txtLongLag_, row, 1);
    if (check.bit == kCheckDistributionVariance) grid->addWidget(txtVariance_, row, 1);
    ++row;
  }
  chkNoPredecessors_ = new QCheckBox(QStringLiteral("Only check tasks with NO predecessors"), checksBox);
  chkNoPredecessors_->setChecked((options_.constraintFilter & 1) != 0);
  chkPredecessors_ = new QCheckBox(QStringLiteral("Include Predecessors"), checksBox);
  chkPredecessors_->setChecked((options_.openEndDirections & kOpenEndPredecessors) != 0);
  chkSuccessors_ = new QCheckBox(QStringLiteral("Include Successors"), checksBox);
  chkSuccessors_->setChecked((options_.openEndDirections & kOpenEndSuccessors) != 0);
  grid->addWidget(chkNoPredecessors_, 0, 1);
  grid->addWidget(chkPredecessors_, 1, 1);
  grid->addWidget(chkSuccessors_, 2, 1);
  layout->addWidget(checksBox);

  auto* viewBox = new QGroupBox(QStringLiteral("Report"), this);
  auto* viewLayout = new QVBoxLayout(viewBox);
  // Radio buttons exclude each other within one parent, so each pair needs its own group box. In a
  // shared one, choosing All Tasks would clear View Full Report.
  optFull_ = new QRadioButton(QStringLiteral("View Full Report"), viewBox);
  optSummary_ = new QRadioButton(QStringLiteral("View Summary"), viewBox);
  (options_.fullReport ? optFull_ : optSummary_)->setChecked(true);
  viewLayout->addWidget(optFull_);
  viewLayout->addWidget(optSummary_);
  auto* tasksBox = new QGroupBox(QStringLiteral("Tasks"), this);
  auto* tasksLayout = new QVBoxLayout(tasksBox);
  optAll_ = new QRadioButton(QStringLiteral("All Tasks"), tasksBox);
  optFiltered_ = new QRadioButton(QStringLiteral("VisibleTasks Only"), tasksBox);
  optFiltered_->setObjectName(QStringLiteral("optFiltered"));
  (options_.allTasks ? optAll_ : optFiltered_)->setChecked(true);
  tasksLayout->addWidget(optAll_);
  tasksLayout->addWidget(optFiltered_);
  auto* choices = new QHBoxLayout;
  choices->addWidget(viewBox);
  choices->addWidget(tasksBox);
  layout->addLayout(choices);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    ApplyOptions();
    m_bCancel = false;
    accept();
  });
  // The close box reaches reject() without this slot, which is why m_bCancel starts as true.
  connect(buttons, &QDialogButtonBox::rejected, this, [this] {
    m_bCancel = true;
    reject();
  });
  // Apply triggers neither accepted nor rejected, so its click is connected directly. It leaves
  // m_bCancel alone: Apply followed by Cancel has stored the options yet counts as cancelled.
  connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] { ApplyOptions(); });
}

// Reads the button itself, so it can differ from Options().allTasks after a change that was not
// applied.
bool frmScheduleChecker::VisibleTasksOnly() const { return optFiltered_->isChecked(); }

void frmScheduleChecker::ApplyOptions() {
  // An unreadable variance does not stop the work: after the message, 2 is shown and stored, and
  // OK still closes the dialog.
  std::optional<long> variance = ReadVarianceText(txtVariance_->text().toStdString());
  if (!variance) {
    ShowAddinMessage(prompt_, std::string(kVarianceRefusal), PromptIcon::Information);
    txtVariance_->setText(QStringLiteral("2"));
    variance = 2;
  }
  // Rebuilt from zero, so an unticked check loses its bit, as does a stored bit without a row.
  options_.checks = 0;
  for (const auto& [bit, box] : checks_)
    if (box->isChecked()) options_.checks |= bit;
  options_.openEndDirections = (chkPredecessors_->isChecked() ? kOpenEndPredecessors : 0) |
                               (chkSuccessors_->isChecked() ? kOpenEndSuccessors : 0);
  options_.constraintFilter = chkNoPredecessors_->isChecked() ? 1 : 0;
  options_.longLagDays = ReadLongLagText(txtLongLag_->text().toStdString());
  options_.varianceThreshold = *variance;
  options_.fullReport = optFull_->isChecked();
  options_.allTasks = optAll_->isChecked();
  StoreScheduleCheckerOptions(settings_, options_);
}

}  // namespace quel
