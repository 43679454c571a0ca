/*
 * Shows the user a copy of a chart view's line and row-colour settings and applies it after OK.
 * FormatBarchartLines() fills a local LinesFields, and CLines edits it by reference. Two check
 * boxes and both style lists write to that copy as they are used; the numbers, the colours and the
 * level switch follow in accept(), once CheckRange() has passed both numbers. Cancel drops the
 * early writes too, because TakeLinesFields() runs only after OK.
 */
#include "views/barchart/ui/lines_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "platform/ui/colour_picker.h"
#include "views/barchart/styles/lines_fields.h"
#include "views/barchart/ui/style_item_icon.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"

namespace quel {

namespace {

// Accepts any number typed (OK checks it) while its arrows stay in their
// own range.
class RangeSpin final : public QSpinBox {
 public:
  // The arrow limits are kept apart from the box's own range, so a typed number beyond them stays
  // until an arrow is used.
  RangeSpin(int stepMinimum, int stepMaximum, QWidget* parent)
      : QSpinBox(parent), stepMinimum_(stepMinimum), stepMaximum_(stepMaximum) {
    // The default range of 0 to 99 would stop larger numbers from being typed, and CheckRange()
    // could not report them.
    setRange(-99999, 99999);
  }
  // The clamp brings an outlying entry back in one step: with limits 1 and 50, a typed 80 stepped
  // down gives 79, clamped to 50.
  void stepBy(int steps) override { setValue(std::clamp(value() + steps, stepMinimum_, stepMaximum_)); }

 protected:
  // Judged by the step limits, not the wide range: at 80 with limits 1 and 50 just the down arrow
  // works.
  StepEnabled stepEnabled() const override {
    StepEnabled enabled = StepNone;
    if (value() < stepMaximum_) enabled |= StepUpEnabled;
    if (value() > stepMinimum_) enabled |= StepDownEnabled;
    return enabled;
  }

 private:
  int stepMinimum_;
  int stepMaximum_;
};

// Limits the level box's arrows only; OK tests against LinesFields::kMinimumLevel and
// kMaximumLevel.
constexpr int kLevelStepMaximum = 50;

}  // namespace

// The dialog holds fields by reference, so they must outlive it. A null context costs only the
// range message.
CLines::CLines(LinesFields& fields, ApplicationContext* context, QWidget* parent)
    : QDialog(parent), fields_(fields), context_(context) {
  setWindowTitle(QStringLiteral("Lines"));
  auto* layout = new QVBoxLayout(this);
  auto* lines = new QGroupBox(QStringLiteral("Horizontal Lines"), this);
  auto* grid = new QGridLayout(lines);
  const auto colour = [lines](ColourRef value) {
    auto* button = new ColourButton(lines);
    button->SetColour(static_cast<int>(value));
    button->setMinimumWidth(50);
    return button;
  };
  // The list has no default entry in front, so its index is the style number itself.
  const auto styleCombo = [lines](int style) {
    QComboBox* combo = MakeLineStyleCombo(false, LinesFields::kLineStyles, lines);
    combo->setCurrentIndex(style);
    return combo;
  };

  // The two check boxes the user clicks write their value at once.
  ruleEvery_ = new QCheckBox(QStringLiteral("  &Rule Line Every"), lines);
  ruleEvery_->setChecked(fields_.ruleEvery);
  connect(ruleEvery_, &QCheckBox::toggled, this, [this](bool on) { fields_.ruleEvery = on; });
  every_ = new RangeSpin(LinesFields::kMinimumEvery, LinesFields::kMaximumEvery, lines);
  every_->setValue(fields_.everyCount);
  everyStyle_ = styleCombo(fields_.everyStyle);
  // activated comes from the user's choice, not from setCurrentIndex(), so filling the list writes
  // nothing back.
  connect(everyStyle_, qOverload<int>(&QComboBox::activated), this, [this](int index) { fields_.everyStyle = index; });
  everyColour_ = colour(fields_.everyColour);
  grid->addWidget(ruleEvery_, 0, 0);
  grid->addWidget(every_, 0, 1);
  auto* tasks = new QLabel(QStringLiteral("Tas&k(s)"), lines);
  tasks->setBuddy(every_);
  grid->addWidget(tasks, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Style"), lines), 0, 3);
  grid->addWidget(everyStyle_, 0, 4);
  grid->addWidget(everyColour_, 0, 5);

  // This box has no handler of its own; accept() reads its state.
  ruleLevel_ = new QCheckBox(QStringLiteral("  Rule &Line Above Level"), lines);
  ruleLevel_->setChecked(fields_.ruleAboveLevel);
  level_ = new RangeSpin(1, kLevelStepMaximum, lines);
  level_->setValue(fields_.level);
  levelStyle_ = styleCombo(fields_.levelStyle);
  connect(levelStyle_, qOverload<int>(&QComboBox::activated), this, [this](int index) { fields_.levelStyle = index; });
  levelColour_ = colour(fields_.levelColour);
  grid->addWidget(ruleLevel_, 1, 0);
  grid->addWidget(level_, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Summary Tasks or Higher"), lines), 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Style"), lines), 1, 3);
  grid->addWidget(levelStyle_, 1, 4);
  grid->addWidget(levelColour_, 1, 5);
  layout->addWidget(lines);

  auto* rows = new QGroupBox(QStringLiteral(" Cell Rows"), this);
  auto* rowGrid = new QGridLayout(rows);
  alternate_ = new QCheckBox(QStringLiteral("Use Alternate Row Colors"), rows);
  alternate_->setChecked(fields_.alternateRows);
  connect(alternate_, &QCheckBox::toggled, this, [this](bool on) { fields_.alternateRows = on; });
  rowColour1_ = new ColourButton(rows);
  rowColour1_->SetColour(static_cast<int>(fields_.rowColour1));
  rowColour2_ = new ColourButton(rows);
  rowColour2_->SetColour(static_cast<int>(fields_.rowColour2));
  rowGrid->addWidget(alternate_, 0, 0);
  rowGrid->addWidget(rowColour1_, 0, 1);
  rowGrid->addWidget(rowColour2_, 0, 2);
  layout->addWidget(rows);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CLines::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CLines::reject);
  layout->addWidget(buttons);
}

// Both limits are allowed values. On failure the focus returns to the box with its text selected,
// so typing replaces the refused number, with or without a message.
bool CLines::CheckRange(QSpinBox* box, int minimum, int maximum) {
  box->interpretText();
  if (box->value() >= minimum && box->value() <= maximum) return true;
  if (context_ != nullptr) {
    PromptRequest request;
    request.text = Format(LoadResString(kStrIntegerRange), minimum, maximum);
    request.caption = LoadResString(kStrApplicationTitle);
    request.icon = PromptIcon::Warning;
    context_->Prompt().Ask(request);
  }
  box->setFocus();
  box->selectAll();
  return false;
}

void CLines::accept() {
  // Both checks come before the first write, so a refused level leaves the task count unwritten
  // too. Returning here skips QDialog::accept(), which keeps the dialog open.
  if (!CheckRange(every_, LinesFields::kMinimumEvery, LinesFields::kMaximumEvery)) return;
  if (!CheckRange(level_, LinesFields::kMinimumLevel, LinesFields::kMaximumLevel)) return;
  fields_.everyCount = every_->value();
  fields_.level = level_->value();
  fields_.ruleAboveLevel = ruleLevel_->isChecked();
  fields_.everyColour = static_cast<ColourRef>(everyColour_->Colour());
  fields_.levelColour = static_cast<ColourRef>(levelColour_->Colour());
  fields_.rowColour1 = static_cast<ColourRef>(rowColour1_->Colour());
  fields_.rowColour2 = static_cast<ColourRef>(rowColour2_->Colour());
  QDialog::accept();
}

bool FormatBarchartLines(CViewBarchart& view, QWidget* parent, const std::function<bool(CLines&)>& exec) {
  CBrenmoDoc* plan = view.GetDocument();
  LinesFields fields = LinesFields::FromSettings(view.Settings());
  CLines dialog(fields, plan != nullptr ? &plan->Context() : nullptr, parent);
  // An empty exec tests as false, and the dialog then runs modally.
  const bool ok = exec ? exec(dialog) : dialog.exec() == QDialog::Accepted;
  if (ok) TakeLinesFields(view, fields);
  if (IViewHost* host = view.GetHost()) host->Invalidate(true);
  return ok;
}

}  // namespace quel
