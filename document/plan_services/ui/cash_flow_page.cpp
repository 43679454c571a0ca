/*
 * Fills the page's controls from the given settings and computes the plan's figures from what the
 * controls hold at that moment. Settings() reads the controls back, and both Recalculate() and
 * DisplayCashFlow() pass its result to ComputeNpvPage, so the result fields and the table come
 * from the same kind of reading. The constructor calculates once at its end, which fills the
 * fields on opening. Later changes to the controls do not recompute by themselves; the figures
 * stand until the next Recalculate().
 */
#include "document/plan_services/ui/cash_flow_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/plan_services/ui/dcf_cash_flow_dialog.h"
#include "document/plan_settings.h"
#include "document/cashflow/plan_cash_flow.h"
#include "document/string_ids.h"
#include "platform/ui/widgets/date_box.h"
#include "platform/ui/widgets/spin_buttons.h"

namespace quel {

namespace {

constexpr int kMaximumRatePercent = 100;

QString RateText(const CBrenmoDoc& plan, double percent) {
  return QString::fromStdString(plan.FormatDecimalTrimmed(percent));
}

}  // namespace

// The page keeps a reference to the plan and gives the date box a pointer to the plan's dates, so
// the plan must outlive the page.
CPlanNPV::CPlanNPV(CBrenmoDoc& plan, const NpvPageSettings& settings, bool useAsDefault, QWidget* parent)
    : QWidget(parent), plan_(plan) {
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  direction_ = new QComboBox(this);
  const std::string directions = LoadResString(kStrFlowDirections);
  // The position of an item is the direction that Settings() returns, so the order of the tokens
  // in the text carries meaning.
  for (int i = 0; i < CountTokens(directions, U'#'); ++i)
    direction_->addItem(QString::fromStdString(GetToken(directions, i, U'#')));
  // A direction out of range moves to the nearest item. The inner max keeps the upper bound at 0
  // for an empty list, since std::clamp requires a lower bound that is not above the upper one.
  direction_->setCurrentIndex(std::clamp(settings.direction, 0, std::max(direction_->count() - 1, 0)));
  form->addRow(QStringLiteral("Treat positive cash as"), direction_);

  rate_ = new QLineEdit(RateText(plan, settings.ratePercent), this);
  auto* rateRow = AddSpinButtons(*rate_, kMaximumRatePercent, [this](const QString& stepped) {
    // The spin keeps the rate within 0 to 100, also with its decimals.
    const double value = plan_.ParseNumber(stepped.toStdString(), true);
    // A stepped text of 100.5 is replaced by 100 in the plan's number format; a text of up to 100
    // passes through unchanged.
    return value > kMaximumRatePercent ? RateText(plan_, kMaximumRatePercent) : stepped;
  });
  rateRow->addWidget(new QLabel(QStringLiteral("%"), this));
  auto* rateLabel = new QLabel(QStringLiteral("Yearly Discount &Rate:"), this);
  rateLabel->setBuddy(rate_);
  form->addRow(rateLabel, rateRow);

  period_ = new QComboBox(this);
  int selected = -1;
  // The period's type travels as the item's data, and Settings() reads it from there; the position
  // in the list is not the type.
  for (const PeriodChoice& choice : plan.GetCashFlow().FillPeriodCombo(settings.periodKind, false, selected))
    period_->addItem(QString::fromStdString(choice.name), choice.type);
  // If selected is still -1 after the filling, the first period is chosen.
  period_->setCurrentIndex(std::max(selected, 0));
  form->addRow(QStringLiteral("Discount &Period:"), period_);

  from_ = new CQuelDateTimeEditCtrl(false, this);
  DateEntryPlan dates;
  dates.dates = &plan.GetDates();
  dates.dataDate = plan.PlanInfo().TimeNow;
  from_->SetPlan(dates);
  from_->SetShowTime(false);
  // The start date goes in as text and Settings() returns it as text, so the page itself does no
  // date conversion.
  from_->Edit().setText(QString::fromStdString(settings.discountStartText));
  form->addRow(QStringLiteral("Discount &from:"), from_);
  firstPeriod_ = new QCheckBox(QStringLiteral("Discount first period"), this);
  firstPeriod_->setChecked(settings.discountFirstPeriod);
  form->addRow(firstPeriod_);
  layout->addLayout(form);

  display_ = new QPushButton(QStringLiteral("&Display Cash Flow..."), this);
  layout->addWidget(display_, 0, Qt::AlignLeft);
  dateStatus_ = new QLabel(this);
  dateStatus_->setObjectName(QStringLiteral("dateStatus"));
  layout->addWidget(dateStatus_);

  auto* results = new QGroupBox(QStringLiteral("NPV and IRR"), this);
  auto* resultsForm = new QFormLayout(results);
  npv_ = new QLineEdit(results);
  irr_ = new QLineEdit(results);
  for (QLineEdit* edit : {npv_, irr_}) edit->setReadOnly(true);
  resultsForm->addRow(QStringLiteral("Net Present Value:"), npv_);
  resultsForm->addRow(QStringLiteral("Internal Rate of Return:"), irr_);
  recalculate_ = new QPushButton(QStringLiteral("&Recalculate "), results);
  resultsForm->addRow(recalculate_);
  irrStatus_ = new QLabel(results);
  irrStatus_->setObjectName(QStringLiteral("irrStatus"));
  resultsForm->addRow(irrStatus_);
  layout->addWidget(results);
  useAsDefault_ = new QCheckBox(QStringLiteral("Use as default for all new plans"), this);
  useAsDefault_->setChecked(useAsDefault);
  layout->addWidget(useAsDefault_);
  layout->addStretch(1);

  connect(recalculate_, &QPushButton::clicked, this, [this] { Recalculate(); });
  connect(display_, &QPushButton::clicked, this, [this] { DisplayCashFlow(); });
  // Connected after the rate was filled, so this runs only for later changes. A rate of blanks
  // alone disables the button.
  connect(rate_, &QLineEdit::textChanged, this,
          [this](const QString& text) { recalculate_->setEnabled(!text.trimmed().isEmpty()); });
  Recalculate();
}

NpvPageSettings CPlanNPV::Settings() const {
  NpvPageSettings settings;
  // The rate stays in percent here, 8 for 8 percent, as the settings hold it.
  settings.ratePercent = plan_.ParseNumber(rate_->text().toStdString(), true);
  settings.periodKind = period_->currentData().toInt();
  settings.direction = direction_->currentIndex();
  settings.discountFirstPeriod = firstPeriod_->isChecked();
  settings.discountStartText = from_->Edit().text().toStdString();
  return settings;
}

void CPlanNPV::DisplayCashFlow() {
  // The table shows what the page's entries give now.
  const NpvPageSettings settings = Settings();
  const NpvPageResult result = ComputeNpvPage(plan_, settings);
  // The table takes the rate as a fraction, so 8 percent is passed as 0.08. The start and both
  // series come from the result just computed, not from the figures shown on the page.
  CDCFCashFlow table(plan_, settings.periodKind, result.start, settings.ratePercent / 100.0, result.cashFlow,
                     result.discounted, this);
  table.exec();
}

bool CPlanNPV::UseAsDefault() const { return useAsDefault_->isChecked(); }

// One computation supplies all four texts, so the figures and the two status lines belong to the
// same settings.
void CPlanNPV::Recalculate() {
  // With a blank rate the previous results stay. The check is needed besides the disabled button
  // because this method is also called directly, as the constructor does.
  if (rate_->text().trimmed().isEmpty()) return;
  const NpvPageResult result = ComputeNpvPage(plan_, Settings());
  npv_->setText(QString::fromStdString(result.npvText));
  irr_->setText(QString::fromStdString(result.irrText));
  dateStatus_->setText(QString::fromStdString(result.dateStatusText));
  irrStatus_->setText(QString::fromStdString(result.irrStatusText));
}

}  // namespace quel
