/*
 * Builds the plan options pages over one working copy in the model and moves values between that
 * copy and the controls. Settings that feed a preview or depend on another setting are written to
 * the copy as they change; the rest wait in their controls until OK calls TakeControls. Boxes
 * registered with CheckOnLeave are checked through a queued call after they lose the focus. OK
 * first settles an outstanding check, then takes the controls, then asks the model for a verdict,
 * and closes if that accepts. The flags closing_ and checking_ keep focus changes from starting
 * checks while the dialog closes or a check runs.
 */
#include "document/options/ui/plan_options_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/options/plan_options.h"
#include "document/options/ui/default_percent_complete_dialog.h"
#include "document/string_ids.h"
#include "model/dates/plan_number_format.h"
#include "platform/outside_program.h"
#include "platform/ui/widgets/spin_buttons.h"
#include "platform/ui/widgets/tab_window.h"

namespace quel {

namespace {

// Bounds both the arrows of the plan start week and the two criticality limit boxes, so a change
// here alters all three.
constexpr int kLimitArrowRange = 1000;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Adds the tokens from `first` on, counted from 0, as items in their stored order. A negative
// `count` means up to the end, and a larger one than remains is cut: with 5 tokens, first 1 and
// count 3 add tokens 1 to 3, while count 9 adds 1 to 4.
void FillFromTokens(QComboBox& combo, unsigned int text, int first = 0, int count = -1) {
  const std::string tokens = LoadResString(text);
  const int total = CountTokens(tokens, U'#');
  const int last = count < 0 ? total : std::min(total, first + count);
  for (int i = first; i < last; ++i) combo.addItem(Text(GetToken(tokens, i, U'#')));
}

// Button ids follow the order of the texts from 0, so they can stand directly for stored values
// and reordering the texts changes what is saved. A `checked` outside the list leaves no button
// set, and checkedId() is then -1. The group also keeps several radio rows on one page from
// unchecking each other, since they share a parent widget.
QButtonGroup* AddRadios(QWidget& parent, QBoxLayout& layout, std::initializer_list<const char*> texts, int checked) {
  auto* group = new QButtonGroup(&parent);
  int id = 0;
  for (const char* text : texts) {
    auto* radio = new QRadioButton(QString::fromUtf8(text), &parent);
    group->addButton(radio, id);
    radio->setChecked(id == checked);
    layout.addWidget(radio);
    ++id;
  }
  return group;
}

// The arrows of the plan start week turn between -1000 and 1000 and jump
// over 0; a typed value may lie anywhere the box takes.
class StartWeekSpin final : public QSpinBox {
 public:
  explicit StartWeekSpin(QWidget* parent) : QSpinBox(parent) {}
  void stepBy(int steps) override {
    const int previous = value();
    // The clamp works on the target, not on the step: from a typed 2500 one step up gives 2501,
    // which is cut to 1000. StepStartWeek gets the old value too, as it needs the direction to
    // pass 0: from 1 one step down it receives 1 and 0.
    const int stepped = std::clamp(previous + steps, -kLimitArrowRange, kLimitArrowRange);
    setValue(COptionsPlan::StepStartWeek(previous, stepped));
    selectAll();
  }
};

// The number a box holds, read as the plan reads numbers.
double BoxNumber(const CBrenmoDoc& plan, const QLineEdit& box) {
  return plan.ParseNumber(box.text().toStdString(), true);
}

// Gives up to six significant digits without trailing zeros: 8.0 becomes "8" and 7.5 stays "7.5".
QString NumberText(double value) {
  return QString::number(value, 'g', 6);
}

}  // namespace

// The dialog keeps a reference to the model, which must therefore outlive it. The pages fill their
// controls from the copy as they are built, so the copy has to be loaded before this runs.
CPlanOptionsDlg::CPlanOptionsDlg(COptionsPlan& model, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(QStringLiteral("Plan Options"));
  auto* layout = new QVBoxLayout(this);
  tabs_ = new CQuelTabWnd(this);
  // The order of the tabs is part of the contract with the model: accept() turns the page of a
  // verdict straight into a tab index. Moving or inserting a page needs the same change in that
  // enumeration.
  tabs_->addTab(MakeDatePage(), Text(LoadResString(kStrDateTab)));
  tabs_->addTab(MakeTimePage(), Text(LoadResString(kStrTimeTab)));
  tabs_->addTab(MakeCurrencyPage(), Text(LoadResString(kStrCurrencyTab)));
  tabs_->addTab(MakePreferencesPage(), Text(LoadResString(kStrPreferencesTab)));
  tabs_->addTab(MakeDefaultTaskPage(), Text(LoadResString(kStrDefaultTaskTab)));
  tabs_->addTab(MakeSchedulingPage(), Text(LoadResString(kStrSchedulingTab)));
  tabs_->setCurrentIndex(0);
  layout->addWidget(tabs_);
  useAsDefault_ = new QCheckBox(QStringLiteral("Use as default for all new plans"), this);
  layout->addWidget(useAsDefault_);
  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(QDialogButtonBox::Ok);
  cancel_ = buttons->addButton(QDialogButtonBox::Cancel);
  QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  // Enter in a box triggers OK without taking the focus away from the box, which is why accept()
  // also looks for a registered box that still has the focus.
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &CPlanOptionsDlg::accept);
  connect(cancel_, &QPushButton::clicked, this, &CPlanOptionsDlg::reject);
  connect(help, &QPushButton::clicked, this,
          [this] { ShowHelpTopic(model_.Plan().Context(), "dlgt_planOptions.html"); });
  layout->addWidget(buttons);
  // These fill labels made by the Time and Scheduling pages, so they must come after both pages
  // exist.
  ShowExample();
  ShowFinishTime();
  ShowCriticality();
}

// Apart from the month check, nothing here reaches the copy before OK. The combos store their bare
// index, so the order of the tokens in the resource strings defines the meaning of the saved
// numbers.
QWidget* CPlanOptionsDlg::MakeDatePage() {
  const PlanOptionsEdit& e = model_.Edit();
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  dateFormat_ = new QComboBox(page);
  FillFromTokens(*dateFormat_, kStrDateFormatExamples);
  dateFormat_->setCurrentIndex(e.dateFormat);
  form->addRow(QStringLiteral("&Date Format:"), dateFormat_);
  auto* times = new QHBoxLayout;
  timeFormat_ = AddRadios(*page, *times, {"No Time", "12h", "24h"}, e.timeFormat);
  form->addRow(QString(), times);
  asterisks_ = new QCheckBox(QStringLiteral("Add a \"*\" when a constraint is assigned to a date"), page);
  asterisks_->setChecked(e.addAsterisks);
  actualA_ = new QCheckBox(QStringLiteral("Add an \"A\" if an actual date has been assigned"), page);
  actualA_->setChecked(e.addA);
  form->addRow(asterisks_);
  form->addRow(actualA_);
  startWeek_ = new StartWeekSpin(page);
  // Wider than the arrows reach, so that a start week far in the past can still be typed and
  // shown.
  startWeek_->setRange(-32000, 4000);
  startWeek_->setValue(e.startWeek);
  form->addRow(QStringLiteral("Plan Start Week:"), startWeek_);
  weekDay_ = new QComboBox(page);
  FillFromTokens(*weekDay_, kStrWeekStartDayNames);
  weekDay_->setCurrentIndex(e.weekDay);
  form->addRow(QStringLiteral("Week Start Day:"), weekDay_);
  fiscalMonth_ = new QComboBox(page);
  FillFromTokens(*fiscalMonth_, kStrMonthNames);
  fiscalMonth_->setCurrentIndex(e.fiscalStartMonth);
  form->addRow(QStringLiteral("Fiscal Calendar Start Month:"), fiscalMonth_);
  auto* monthGrid = new QGridLayout;
  // Lays the boxes out in two rows of six: m = 7 lands in row 1, column 1 and is named "month8".
  // Leaving a box checks its text, but the text itself is copied by TakeControls.
  for (std::size_t m = 0; m < months_.size(); ++m) {
    auto* box = new QLineEdit(Text(e.monthTexts[m]), page);
    box->setMaxLength(3);
    box->setObjectName(QStringLiteral("month%1").arg(m + 1));
    box->setMaximumWidth(48);
    monthGrid->addWidget(box, static_cast<int>(m / 6), static_cast<int>(m % 6));
    months_[m] = box;
    CheckOnLeave(box, [this, box] { return model_.CheckMonthText(box->text().toStdString()); });
  }
  form->addRow(QStringLiteral("Month &Text:"), monthGrid);
  weekText_ = new QLineEdit(Text(e.weekText), page);
  form->addRow(QStringLiteral("&Week Text:"), weekText_);
  return page;
}

// The controls get their first values before any signal is connected, so building the page does
// not write back to the copy or touch labels that do not exist yet.
QWidget* CPlanOptionsDlg::MakeTimePage() {
  const PlanOptionsEdit& e = model_.Edit();
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  durFormat_ = new QComboBox(page);
  const std::string formats = LoadResString(kStrDurationFormatNames);
  // Token 0 is skipped and the unit number 1 to 3 is kept as item data, so the index is one less
  // than the unit: durFormat 2 selects index 1. Handlers must read currentData(), not the index.
  for (int unit = 1; unit <= 3; ++unit) durFormat_->addItem(Text(GetToken(formats, unit, U'#')), unit);
  durFormat_->setCurrentIndex(std::clamp(e.durFormat - 1, 0, 2));
  form->addRow(QStringLiteral("Display Durations in:"), durFormat_);
  showLabel_ = new QCheckBox(QStringLiteral("Show unit label"), page);
  showLabel_->setChecked(e.showLabel);
  form->addRow(showLabel_);
  subUnit_ = new QCheckBox(Text(COptionsPlan::SubUnitCaption(e.durFormat)), page);
  subUnit_->setChecked(e.showSubUnit);
  // The sub-unit is part of the label, so it can be changed just while the label is shown; its
  // tick is kept when it is disabled.
  subUnit_->setEnabled(e.showLabel);
  form->addRow(QStringLiteral("Show sub-unit:"), subUnit_);
  durDecimals_ = new QComboBox(page);
  durDecimals_->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
  durDecimals_->setCurrentIndex(std::clamp(e.durDecimals, 0, 2));
  form->addRow(QStringLiteral("Decimal Places:"), durDecimals_);
  example_ = new QLabel(page);
  example_->setObjectName(QStringLiteral("example"));
  form->addRow(QStringLiteral("Example:"), example_);
  // The arrows set the box to their whole position, 1 to the maximum.
  const auto clampedArrow = [](int maximum) {
    return [maximum](const QString& stepped) {
      int position = 0;
      for (const QChar c : stepped) {
        if (!c.isDigit() || position > maximum) break;
        position = position * 10 + c.digitValue();
      }
      return QString::number(std::clamp(position, 1, maximum));
    };
  };
  hours_ = new QLineEdit(NumberText(e.hoursPerDay), page);
  form->addRow(QStringLiteral("Hours per Day:"), AddSpinButtons(*hours_, 24, clampedArrow(24)));
  days_ = new QLineEdit(NumberText(e.daysPerWeek), page);
  form->addRow(QStringLiteral("Days per Week:"), AddSpinButtons(*days_, 7, clampedArrow(7)));
  calendarPeriods_ = new QCheckBox(
      QStringLiteral("For task durations use Time Periods associated with the task calendar"), page);
  calendarPeriods_->setChecked(e.useCalendarTimePeriods);
  form->addRow(calendarPeriods_);
  startTime_ = new QTimeEdit(page);
  // In the second format "00" is literal text, so there is no minute section to edit, though the
  // control's time still carries its minutes.
  startTime_->setDisplayFormat(model_.StartTimeShowsMinutes() ? QStringLiteral("HH : mm")
                                                              : QStringLiteral("HH : 00"));
  // The copy holds minutes since midnight: 510 becomes 8 hours and 30 minutes.
  startTime_->setTime(QTime(e.defaultStartMinutes / 60, e.defaultStartMinutes % 60));
  form->addRow(QStringLiteral("Default Start Time:"), startTime_);
  finishTime_ = new QLabel(page);
  finishTime_->setObjectName(QStringLiteral("finishTime"));
  form->addRow(QStringLiteral("Default Finish Time:"), finishTime_);

  // The model works out the example from the copy, so this handler and the ones below write their
  // value first and refresh the labels afterwards. TakeControls does not read the format, label,
  // sub-unit and decimals controls again, so these handlers are the sole way their changes reach
  // the copy.
  connect(durFormat_, &QComboBox::currentIndexChanged, this, [this] {
    model_.Edit().durFormat = durFormat_->currentData().toInt();
    subUnit_->setText(Text(COptionsPlan::SubUnitCaption(model_.Edit().durFormat)));
    ShowExample();
  });
  connect(showLabel_, &QCheckBox::toggled, this, [this](bool on) {
    model_.Edit().showLabel = on;
    subUnit_->setEnabled(on);
    ShowExample();
  });
  connect(subUnit_, &QCheckBox::toggled, this, [this](bool on) {
    model_.Edit().showSubUnit = on;
    ShowExample();
  });
  connect(durDecimals_, &QComboBox::currentIndexChanged, this, [this](int index) {
    model_.Edit().durDecimals = index;
    ShowExample();
  });
  // Runs at every keystroke, so the copy can hold a half-typed number for a while; the range is
  // judged at OK. Hours per day also move the finish time, days per week do not.
  connect(hours_, &QLineEdit::textChanged, this, [this] {
    model_.Edit().hoursPerDay = BoxNumber(model_.Plan(), *hours_);
    ShowExample();
    ShowFinishTime();
  });
  connect(days_, &QLineEdit::textChanged, this, [this] {
    model_.Edit().daysPerWeek = BoxNumber(model_.Plan(), *days_);
    ShowExample();
  });
  connect(startTime_, &QTimeEdit::timeChanged, this, [this](QTime time) {
    model_.SetStartTime(time.hour(), time.minute());
    ShowFinishTime();
  });
  // The time edit has no entry in leaveChecks_; the filter is there so that eventFilter can store
  // its time again when the focus leaves.
  startTime_->installEventFilter(this);
  return page;
}

QWidget* CPlanOptionsDlg::MakeCurrencyPage() {
  const PlanOptionsEdit& e = model_.Edit();
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  currency_ = new QLineEdit(Text(e.currency), page);
  form->addRow(QStringLiteral("&Currency symbol:"), currency_);
  auto* placement = new QHBoxLayout;
  // Any stored placement other than 0 shows as Suffix, which keeps one button checked and makes OK
  // store 0 or 1.
  placement_ = AddRadios(*page, *placement, {"Pre&fix", "&Suffix"}, e.currencyPlacement == 0 ? 0 : 1);
  form->addRow(QString(), placement);
  currencyDecimals_ = new QSpinBox(page);
  currencyDecimals_->setRange(0, 6);
  currencyDecimals_->setValue(e.currencyDecimals);
  form->addRow(QStringLiteral("Currency Decimal &Places:"), currencyDecimals_);
  decimalSymbol_ = new QLineEdit(Text(e.decimalSymbol), page);
  decimalSymbol_->setMaxLength(1);
  form->addRow(QStringLiteral("D&ecimal Symbol:"), decimalSymbol_);
  thousands_ = new QLineEdit(Text(e.thousandsSeparator), page);
  thousands_->setMaxLength(1);
  form->addRow(QStringLiteral("&Thousands Separator:"), thousands_);
  return page;
}

// These boxes have no effect on each other or on a label, so no signals are connected and
// TakeControls reads them at OK.
QWidget* CPlanOptionsDlg::MakePreferencesPage() {
  const PlanOptionsEdit& e = model_.Edit();
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  pcUpdatesDuration_ =
      new QCheckBox(QStringLiteral("&Entered percent complete updates task remaining duration"), page);
  pcUpdatesDuration_->setChecked(e.enteredPComUpdatesRDUR);
  layout->addWidget(pcUpdatesDuration_);
  auto* group = new QGroupBox(QStringLiteral("Risk - Link likely values to deterministic values for:"), page);
  auto* groupLayout = new QVBoxLayout(group);
  linkRemDur_ = new QCheckBox(QStringLiteral("Remaining Duration"), group);
  linkResAss_ = new QCheckBox(QStringLiteral("Resource Assignment Units"), group);
  linkSubRes_ = new QCheckBox(QStringLiteral("Sub Resource Amount"), group);
  linkRemDur_->setChecked(e.linkMLtoRemDur);
  linkResAss_->setChecked(e.linkMLtoResAss);
  linkSubRes_->setChecked(e.linkMLtoSubRes);
  for (QCheckBox* box : {linkRemDur_, linkResAss_, linkSubRes_}) groupLayout->addWidget(box);
  layout->addWidget(group);
  layout->addStretch();
  return page;
}

// The ID, remaining duration and priority enter the copy through their leave checks and are not
// read by TakeControls. The other texts and the calendar are taken at OK.
QWidget* CPlanOptionsDlg::MakeDefaultTaskPage() {
  const PlanDefaultTask& task = model_.Edit().defaultTask;
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  id_ = new QLineEdit(Text(task.ID), page);
  form->addRow(QStringLiteral("ID"), id_);
  // On success the model has stored the ID and hands back the text to show, which may differ from
  // what was typed. On a refusal the typed text stays in the box to be corrected.
  CheckOnLeave(id_, [this] {
    std::string shown;
    if (!model_.SetDefaultTaskId(id_->text().toStdString(), &shown)) return false;
    id_->setText(Text(shown));
    return true;
  });
  description_ = new QLineEdit(Text(task.Description), page);
  form->addRow(QStringLiteral("Description"), description_);
  duration_ = new QLineEdit(Text(model_.DefaultTaskDurationText()), page);
  form->addRow(QStringLiteral("Remaining Duration"), duration_);
  CheckOnLeave(duration_, [this] {
    std::string shown;
    if (!model_.SetDefaultTaskDuration(duration_->text().toStdString(), &shown)) return false;
    duration_->setText(Text(shown));
    return true;
  });
  wbs_ = new QLineEdit(Text(task.WBS), page);
  form->addRow(QStringLiteral("W.B.S."), wbs_);
  obs_ = new QLineEdit(Text(task.OBS), page);
  form->addRow(QStringLiteral("O.B.S."), obs_);
  comment_ = new QLineEdit(Text(task.Comment), page);
  form->addRow(QStringLiteral("Comment"), comment_);
  calendar_ = new QComboBox(page);
  for (const PlanOptionsChoice& choice : model_.CalendarChoices()) {
    calendar_->addItem(Text(choice.text), choice.code);
    // The calendar is matched by its code, kept as item data. When no code matches, the combo
    // stays on its first item, because Qt selects the first item added to an empty combo.
    if (choice.code == task.Calendar) calendar_->setCurrentIndex(calendar_->count() - 1);
  }
  form->addRow(QStringLiteral("Calendar"), calendar_);
  priority_ = new QLineEdit(QString::number(task.Priority), page);
  form->addRow(QStringLiteral("Priority"), priority_);
  CheckOnLeave(priority_, [this] { return model_.SetDefaultTaskPriority(priority_->text().toStdString()); });
  define_ = new QPushButton(QStringLiteral("Define..."), page);
  connect(define_, &QPushButton::clicked, this, &CPlanOptionsDlg::ChoosePercentComplete);
  form->addRow(QStringLiteral("% Complete Definition"), define_);
  return page;
}

QWidget* CPlanOptionsDlg::MakeSchedulingPage() {
  const PlanOptionsEdit& e = model_.Edit();
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  auto* progress = new QHBoxLayout;
  progress_ = AddRadios(*page, *progress, {"Use retained &logic", "Use &progress override"}, e.progressOverride ? 1 : 0);
  layout->addLayout(progress);
  auto* ss = new QHBoxLayout;
  ss->addWidget(new QLabel(QStringLiteral("Start-to-start lags from:"), page));
  ssLags_ = AddRadios(*page, *ss, {"&Early Start", "&Actual Start"}, e.actualStartForSS ? 1 : 0);
  layout->addLayout(ss);
  auto* lags = new QGroupBox(QStringLiteral("Lag calendars"), page);
  auto* lagGrid = new QGridLayout(lags);
  const std::vector<PlanOptionsChoice> choices = model_.LagCalendarChoices();
  const char* names[] = {"S - S", "S - F", "F - S", "F - F"};
  for (std::size_t link = 0; link < lagCombos_.size(); ++link) {
    auto* combo = new QComboBox(lags);
    for (const PlanOptionsChoice& choice : choices) combo->addItem(Text(choice.text), choice.code);
    // findData gives -1 for a code that is not among the choices, which leaves the combo blank.
    // TakeControls skips a blank combo, so the stored code survives an OK.
    combo->setCurrentIndex(combo->findData(e.lagCalendars[link]));
    lagGrid->addWidget(new QLabel(QString::fromLatin1(names[link]), lags), static_cast<int>(link), 0);
    lagGrid->addWidget(combo, static_cast<int>(link), 1);
    lagCombos_[link] = combo;
  }
  resetLags_ = new QPushButton(QStringLiteral("Reset to defaults"), lags);
  lagGrid->addWidget(resetLags_, 4, 1);
  // The reset changes the copy first and the combos are then reloaded from it. Without the reload,
  // OK would read the old combo entries back over the defaults.
  connect(resetLags_, &QPushButton::clicked, this, [this] {
    model_.ResetLagCalendars();
    for (std::size_t link = 0; link < lagCombos_.size(); ++link)
      lagCombos_[link]->setCurrentIndex(lagCombos_[link]->findData(model_.Edit().lagCalendars[link]));
  });
  layout->addWidget(lags);
  auto* stretch = new QVBoxLayout;
  // The button ids 0, 1 and 2 are the stored stretch values themselves, so the order of these
  // texts must not change.
  stretch_ = AddRadios(*page, *stretch,
                       {"Tasks can Stretch", "Stretch only if start of task has a successor", "Never Stretch"},
                       e.stretch);
  layout->addLayout(stretch);
  auto* hammocks = new QHBoxLayout;
  hammocks->addWidget(new QLabel(QStringLiteral("Unlinked hammocks:"), page));
  hammocks_ = AddRadios(*page, *hammocks, {"&Span the entire plan", "Have &zero duration"},
                        e.zeroDurationHammocks ? 1 : 0);
  layout->addLayout(hammocks);
  auto* method = new QHBoxLayout;
  method->addWidget(new QLabel(QStringLiteral("Use"), page));
  criticality_ = new QComboBox(page);
  FillFromTokens(*criticality_, kStrCriticalityMethods);
  criticality_->setCurrentIndex(e.criticalityMethod);
  method->addWidget(criticality_);
  method->addWidget(new QLabel(QStringLiteral("to determine when a task is critical."), page));
  layout->addLayout(method);
  auto* limits = new QGridLayout;
  criticalLabel_ = new QLabel(page);
  veryCriticalLabel_ = new QLabel(page);
  critical_ = new QSpinBox(page);
  veryCritical_ = new QSpinBox(page);
  // A limit counts once it is left or its arrows turn, not at each key typed.
  for (QSpinBox* box : {critical_, veryCritical_}) {
    box->setRange(-kLimitArrowRange, kLimitArrowRange);
    box->setKeyboardTracking(false);
  }
  // Set before the handlers below are connected; otherwise filling the first box would run
  // SetCriticalFloat and could alter the second limit before it is shown.
  critical_->setValue(e.criticalFloat);
  veryCritical_->setValue(e.veryCriticalFloat);
  auto* units = new QLabel(QStringLiteral("units"), page);
  auto* veryUnits = new QLabel(QStringLiteral("units"), page);
  limits->addWidget(criticalLabel_, 0, 0);
  limits->addWidget(critical_, 0, 1);
  limits->addWidget(units, 0, 2);
  limits->addWidget(veryCriticalLabel_, 1, 0);
  limits->addWidget(veryCritical_, 1, 1);
  limits->addWidget(veryUnits, 1, 2);
  layout->addLayout(limits);
  // ShowCriticality enables or disables these together, so a widget added to the limit rows
  // belongs in this list too.
  criticalityControls_ = {criticalLabel_, critical_, units, veryCriticalLabel_, veryCritical_, veryUnits};
  connect(criticality_, &QComboBox::currentIndexChanged, this, [this](int index) {
    model_.Edit().criticalityMethod = index;
    ShowCriticality();
  });
  // Setting one limit may make the model adjust the other, so the other box is read back from the
  // copy. The blocker keeps that update from firing the other handler, which would set this limit
  // again in turn. Both limits reach the copy here and not in TakeControls.
  connect(critical_, &QSpinBox::valueChanged, this, [this](int value) {
    model_.SetCriticalFloat(value);
    const QSignalBlocker block(veryCritical_);
    veryCritical_->setValue(model_.Edit().veryCriticalFloat);
  });
  connect(veryCritical_, &QSpinBox::valueChanged, this, [this](int value) {
    model_.SetVeryCriticalFloat(value);
    const QSignalBlocker block(critical_);
    critical_->setValue(model_.Edit().criticalFloat);
  });
  layout->addStretch();
  return page;
}

// The check returns false to refuse the text and may store the value in the model itself. The box
// must live as long as the dialog, since its pointer is kept in leaveChecks_.
void CPlanOptionsDlg::CheckOnLeave(QLineEdit* box, std::function<bool()> check) {
  leaveChecks_.emplace_back(box, std::move(check));
  box->installEventFilter(this);
}

// Watches focus losses without consuming them: every event still goes on to QDialog.
bool CPlanOptionsDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    if (watched == startTime_) {
      model_.SetStartTime(startTime_->time().hour(), startTime_->time().minute());
      ShowFinishTime();
    }
    for (const auto& [box, check] : leaveChecks_) {
      if (box != watched) continue;
      // Closing, or moving to Cancel, never stops at a half-typed value.
      if (closing_ || checking_ || QApplication::focusWidget() == cancel_) break;
      pendingLeave_ = box;
      // The check waits for the event loop so that the focus change is complete before a refusal
      // pulls the focus back. If accept() has already run the check, or another box has been left
      // since, pendingLeave_ no longer matches and the call does nothing.
      QTimer::singleShot(0, this, [this, left = box] {
        if (pendingLeave_ == left) RunLeaveCheck(left);
      });
      break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// True means "nothing stands in the way", which also covers a skipped check and a box without one.
bool CPlanOptionsDlg::RunLeaveCheck(QLineEdit* box) {
  // Cleared before anything else, so a call still queued for this box does not check it a second
  // time.
  pendingLeave_ = nullptr;
  if (closing_ || checking_ || QApplication::focusWidget() == cancel_) return true;
  for (const auto& [watched, check] : leaveChecks_) {
    if (watched != box) continue;
    // While the check runs, focus changes it causes are ignored; otherwise it could queue or start
    // another check from inside itself.
    checking_ = true;
    const bool passed = check();
    checking_ = false;
    if (!passed) {
      // The refused box may be on a page the user has already left, so its page is brought forward
      // before the box takes the focus.
      for (int page = 0; page < tabs_->count(); ++page)
        if (tabs_->widget(page)->isAncestorOf(box)) tabs_->setCurrentIndex(page);
      box->setFocus();
      box->selectAll();
    }
    return passed;
  }
  return true;
}

// An empty text from the model means there is no example to show, and the last one stays in place.
void CPlanOptionsDlg::ShowExample() {
  const std::string example = model_.DurationExample();
  if (!example.empty()) example_->setText(Text(example));
}

void CPlanOptionsDlg::ShowFinishTime() { finishTime_->setText(Text(model_.FinishTimeText())); }

// The method decides the captions of both limits as well as whether they can be edited, so this
// must follow each change of criticalityMethod.
void CPlanOptionsDlg::ShowCriticality() {
  const int method = model_.Edit().criticalityMethod;
  criticalLabel_->setText(Text(COptionsPlan::CriticalLabel(method)));
  veryCriticalLabel_->setText(Text(COptionsPlan::VeryCriticalLabel(method)));
  for (QWidget* control : criticalityControls_) control->setEnabled(COptionsPlan::LimitsEnabled(method));
}

// Works on local numbers, so a cancelled choice leaves the copy untouched. An accepted one goes
// straight into the copy, as no control on the page holds these two values for TakeControls.
void CPlanOptionsDlg::ChoosePercentComplete() {
  PlanDefaultTask& task = model_.Edit().defaultTask;
  int normal = task.TaskPCNorm;
  int summary = task.TaskPCRoll;
  bool chosen = false;
  if (chooser_) {
    chosen = chooser_(normal, summary);
  } else {
    CDefaultPComplt dialog(normal, summary, this);
    chosen = dialog.exec() == QDialog::Accepted;
    normal = dialog.NormalMethod();
    // A negative summary method means none was selected, and the earlier one is kept: with 2
    // stored and -1 returned, summary stays 2.
    summary = dialog.SummaryMethod() < 0 ? summary : dialog.SummaryMethod();
  }
  if (!chosen) return;
  task.TaskPCNorm = normal;
  task.TaskPCRoll = summary;
}

// Completes the copy from the controls that do not write to it themselves; a new control without
// its own handler needs a line here or its value is lost. Hours, days and start time are read once
// more although their handlers store them too. Nothing is validated here, that is left to CheckOk.
void CPlanOptionsDlg::TakeControls() {
  PlanOptionsEdit& e = model_.Edit();
  e.dateFormat = dateFormat_->currentIndex();
  e.timeFormat = timeFormat_->checkedId();
  e.addAsterisks = asterisks_->isChecked();
  e.addA = actualA_->isChecked();
  e.startWeek = startWeek_->value();
  e.weekDay = weekDay_->currentIndex();
  e.fiscalStartMonth = fiscalMonth_->currentIndex();
  for (std::size_t m = 0; m < months_.size(); ++m) e.monthTexts[m] = months_[m]->text().toStdString();
  e.weekText = weekText_->text().toStdString();
  e.hoursPerDay = BoxNumber(model_.Plan(), *hours_);
  e.daysPerWeek = BoxNumber(model_.Plan(), *days_);
  e.useCalendarTimePeriods = calendarPeriods_->isChecked();
  model_.SetStartTime(startTime_->time().hour(), startTime_->time().minute());
  e.currency = currency_->text().toStdString();
  e.currencyPlacement = placement_->checkedId();
  e.currencyDecimals = currencyDecimals_->value();
  e.decimalSymbol = decimalSymbol_->text().toStdString();
  e.thousandsSeparator = thousands_->text().toStdString();
  e.enteredPComUpdatesRDUR = pcUpdatesDuration_->isChecked();
  e.linkMLtoRemDur = linkRemDur_->isChecked();
  e.linkMLtoResAss = linkResAss_->isChecked();
  e.linkMLtoSubRes = linkSubRes_->isChecked();
  e.defaultTask.Description = description_->text().toStdString();
  e.defaultTask.WBS = wbs_->text().toStdString();
  e.defaultTask.OBS = obs_->text().toStdString();
  e.defaultTask.Comment = comment_->text().toStdString();
  e.defaultTask.Calendar = calendar_->currentData().toInt();
  e.progressOverride = progress_->checkedId() == 1;
  e.actualStartForSS = ssLags_->checkedId() == 1;
  for (std::size_t link = 0; link < lagCombos_.size(); ++link)
    if (lagCombos_[link]->currentIndex() >= 0) e.lagCalendars[link] = lagCombos_[link]->currentData().toInt();
  e.stretch = stretch_->checkedId();
  e.zeroDurationHammocks = hammocks_->checkedId() == 1;
  e.criticalityMethod = criticality_->currentIndex();
  e.useAsDefault = useAsDefault_->isChecked();
}

// Expects the right page to be showing already. Selecting the text lets the user type over the
// refused value at once.
void CPlanOptionsDlg::FocusField(PlanOptionsField field) {
  QWidget* box = nullptr;
  switch (field) {
    case PlanOptionsField::StartWeek: box = startWeek_; break;
    case PlanOptionsField::CurrencyDecimals: box = currencyDecimals_; break;
    case PlanOptionsField::HoursPerDay: box = hours_; break;
    case PlanOptionsField::DaysPerWeek: box = days_; break;
    case PlanOptionsField::StartTime: box = startTime_; break;
    case PlanOptionsField::DecimalSymbol: box = decimalSymbol_; break;
    case PlanOptionsField::None: return;
  }
  box->setFocus();
  if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
  // QTimeEdit derives from QAbstractSpinBox as well, so this covers the start time along with the
  // number boxes.
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(box)) spin->selectAll();
}

void CPlanOptionsDlg::accept() {
  // The box just left, or the one still being typed in, is checked first;
  // the others hold their last accepted value.
  QLineEdit* unchecked = pendingLeave_;
  // A box already waiting for its check takes precedence; the focused one is used when OK came
  // from the keyboard and no focus loss was seen.
  for (const auto& [box, check] : leaveChecks_)
    if (unchecked == nullptr && box->hasFocus()) unchecked = box;
  // A refusal here ends the attempt before TakeControls, with the box focused and the dialog still
  // open.
  if (unchecked != nullptr && !RunLeaveCheck(unchecked)) return;
  TakeControls();
  // Judges the copy, not the controls, so it has to follow TakeControls. After a refusal the copy
  // keeps the values just taken, and the next OK takes them afresh.
  const PlanOptionsVerdict verdict = model_.CheckOk();
  if (!verdict.accepted) {
    // The box is set again from the copy, so it shows the symbol the model holds after its checks.
    decimalSymbol_->setText(QString::fromStdString(model_.Edit().decimalSymbol));
    if (verdict.showPage) tabs_->setCurrentIndex(static_cast<int>(verdict.page));
    FocusField(verdict.focus);
    return;
  }
  // Set before the base call, because hiding the dialog moves the focus and would otherwise queue
  // a leave check.
  closing_ = true;
  QDialog::accept();
}

// Values already written to the copy while editing are not undone here, so after a cancel the
// caller must not apply the copy.
void CPlanOptionsDlg::reject() {
  closing_ = true;
  QDialog::reject();
}

// Reports the outcome and applies nothing to the plan itself; on true the accepted values are in
// the model's copy for the caller to use.
bool RunPlanOptionsDialog(COptionsPlan& model, QWidget* parent) {
  CPlanOptionsDlg dialog(model, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace quel
