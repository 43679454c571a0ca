/*
 * Shows the stored lag settings and, on OK, applies the edited ones to the tasks of the chosen
 * scope. The two sets of radio buttons are read by position, so the scope and mode numbers double
 * as array indexes. The lag travels as text in the plan's number format, both when it is shown and
 * when it is read back. Settings are stored and links changed only after the lag has been read
 * without a refusal.
 */
#include "document/risk/quick/ui/risk_links_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/risk/quick/link_lag_quick_risk.h"
#include "document/risk/quick/quick_risk_texts.h"
#include "document/risk/quick/ui/quick_risk_spin_edit.h"
#include "document/risk/quick/ui/quick_risk_widgets.h"
#include "model/dates/plan_number_format.h"

namespace quel {

CRiskLinks::CRiskLinks(QuickRiskViewScope view, CBrenmoDoc& plan, QWidget* parent)
    : QDialog(parent), plan_(plan), view_(std::move(view)) {
  setWindowTitle(QStringLiteral("Percentage Lags Quick Risk"));
  const LinkLagQuickRiskSettings settings = ReadLinkLagQuickRiskSettings(plan_.Context().GetProfile());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeQuickRiskScopeGroup(this, LinkLagQuickRiskScope(view_, plan_.GetTaskCount()), scopes_));

  auto* details = new QGroupBox(QStringLiteral("Change Link Details"), this);
  auto* detailsLayout = new QVBoxLayout(details);
  // The three mode buttons share the group box as parent, which makes them exclude one another and
  // leaves the scope buttons alone, even though one of them sits in a nested row layout.
  modes_[kQuickLagConvertToPercent] = new QRadioButton(
      QStringLiteral("Convert fixed lags to percentage lags\n(based on current lag and current task duration) "), details);
  detailsLayout->addWidget(modes_[kQuickLagConvertToPercent]);
  auto* makeRow = new QHBoxLayout;
  modes_[kQuickLagMakePercent] = new QRadioButton(QStringLiteral("Make lag"), details);
  const PlanNumberFormat& numbers = plan_.GetNumberFormat();
  // The box gets the plan's decimal symbol so that stepping can parse the text that
  // FormatDecimalTrimmed puts in.
  lag_ = new QuickRiskSpinEdit(-kQuickLinkLagSpinLimit, kQuickLinkLagSpinLimit, details,
                               QString::fromStdString(numbers.Settings().decimalSymbol));
  lag_->SetText(QString::fromStdString(numbers.FormatDecimalTrimmed(settings.percent)));
  makeRow->addWidget(modes_[kQuickLagMakePercent]);
  makeRow->addWidget(lag_);
  makeRow->addWidget(new QLabel(QStringLiteral("% on all links"), details));
  makeRow->addStretch(1);
  detailsLayout->addLayout(makeRow);
  modes_[kQuickLagConvertToFixed] = new QRadioButton(QStringLiteral("Convert percentage lags to fixed durations "), details);
  detailsLayout->addWidget(modes_[kQuickLagConvertToFixed]);
  // A stored mode outside the known range falls back to converting to percentages; used unchecked
  // it would index outside modes_.
  const int mode = settings.mode >= kQuickLagConvertToPercent && settings.mode <= kQuickLagConvertToFixed
                       ? settings.mode
                       : kQuickLagConvertToPercent;
  modes_[mode]->setChecked(true);
  layout->addWidget(details);
  help_ = AddQuickRiskDialogEnd(
      *this, *layout,
      QStringLiteral("Note:\nLags are applied to both forward and backward links of the selected task(s)."),
      plan_.Context(), "dlgr_quickPercentLagRisk.html");
}

void CRiskLinks::accept() {
  LinkLagQuickRiskSettings settings;
  // The lag is read whichever mode is checked, so text that is not a number stops OK in the two
  // convert modes as well. The refusal puts the focus on the lag box.
  if (RefuseQuickRisk(plan_.Context(),
                      ReadDialogNumber(lag_->Text().toStdString(), plan_.GetNumberFormat(), settings.percent), lag_))
    return;
  settings.mode = CheckedButtonIndex(modes_);
  StoreLinkLagQuickRiskSettings(plan_.Context().GetProfile(), settings);
  // The scope goes straight to the task collection and is not put into the settings.
  ApplyLinkLagQuickRisk(plan_, CollectQuickRiskTasks(CheckedButtonIndex(scopes_), view_, plan_.GetTaskCount()),
                        settings);
  QDialog::accept();
}

}  // namespace quel
