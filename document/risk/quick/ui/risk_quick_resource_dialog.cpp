/*
 * Offers the resources and distributions as combo boxes whose items carry the resource index or
 * risk type as data, so the engine gets those values and not list positions. The constructor fills
 * the controls from the stored settings. On OK the texts are checked first, then the settings are
 * stored, the tasks of the scope collected and the risks applied; a refusal ends the sequence
 * before anything is stored.
 */
#include "document/risk/quick/ui/risk_quick_resource_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/risk/quick/quick_risk_texts.h"
#include "document/risk/quick/ui/quick_risk_spin_edit.h"
#include "document/risk/quick/ui/quick_risk_widgets.h"
#include "risk/risk_codes.h"

namespace quel {

CRiskQuickResDlg::CRiskQuickResDlg(QuickRiskViewScope view, CBrenmoDoc& plan, QWidget* parent)
    : QDialog(parent), plan_(plan), view_(std::move(view)) {
  setWindowTitle(QStringLiteral("Resource Quick Risk"));
  const ResourceQuickRiskSettings settings = ReadResourceQuickRiskSettings(plan_.Context().GetProfile());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeQuickRiskScopeGroup(this, ResourceQuickRiskScope(view_, plan_.GetTaskCount()), scopes_));

  auto* grid = new QGridLayout;
  resource_ = new QComboBox(this);
  for (const QuickRiskResourceChoice& choice : QuickRiskResourceChoices(plan_))
    resource_->addItem(QString::fromStdString(choice.text), choice.resource);
  // The first entry is preselected; an empty list would leave -1, which accept treats as no
  // resource chosen.
  resource_->setCurrentIndex(resource_->count() > 0 ? 0 : -1);
  auto* resourceLabel = new QLabel(QStringLiteral("Resource Name"), this);
  resourceLabel->setBuddy(resource_);
  grid->addWidget(resourceLabel, 0, 0);
  grid->addWidget(resource_, 0, 1, 1, 2);
  distribution_ = new QComboBox(this);
  for (const QuickRiskDistribution& entry : QuickRiskDistributions(ResourceQuickRiskTypes()))
    distribution_->addItem(QString::fromStdString(entry.name), entry.type);
  const int position = settings.distribution;
  // The stored value is a position in the list. The default of -1, or a 7 in a list of five,
  // selects the first entry.
  distribution_->setCurrentIndex(position >= 0 && position < distribution_->count() ? position : 0);
  auto* distributionLabel = new QLabel(QStringLiteral("Distribution "), this);
  distributionLabel->setBuddy(distribution_);
  grid->addWidget(distributionLabel, 1, 0);
  grid->addWidget(distribution_, 1, 1, 1, 2);
  const QString unit = QStringLiteral("% of current assignment");
  // The minimum and maximum step between -10000 and 10000, the likely box from 0. These limits
  // affect the spin buttons alone, and OK's check decides which numbers are accepted.
  minimum_ = AddQuickRiskPercentRow(*grid, QStringLiteral("Minimum assignment is"), unit, -kResourceQuickRiskSpinLimit,
                                    kResourceQuickRiskSpinLimit, settings.minimumPercent);
  mostLikely_ = AddQuickRiskPercentRow(*grid, QStringLiteral("Likely assignment is"), unit, 0,
                                       kQuickRiskSpinMaximum, settings.mostLikelyPercent);
  maximum_ = AddQuickRiskPercentRow(*grid, QStringLiteral("Maximum assignment is "), unit, -kResourceQuickRiskSpinLimit,
                                    kResourceQuickRiskSpinLimit, settings.maximumPercent);
  // Adding the grid to the dialog's layout gives the percentage rows their parent, as the grid had
  // none when they were made.
  layout->addLayout(grid);
  help_ = AddQuickRiskDialogEnd(
      *this, *layout,
      QStringLiteral("Note:\nRisk profiles will only be assigned to resources that are already assigned to the tasks."),
      plan_.Context(), "dlgr_quickResourceRisk.html");
  // Connected after the list is filled and its entry selected, so setup does not trigger the
  // handler; the direct call below sets the first state.
  connect(distribution_, &QComboBox::currentIndexChanged, this, [this] { OnDistributionChanged(); });
  OnDistributionChanged();
  WidenResourceList();
}

void CRiskQuickResDlg::OnDistributionChanged() {
  // A uniform distribution is described by its two ends alone, so the likely value is greyed out.
  // Its text stays in the box and is still handed to the check on OK.
  mostLikely_->setEnabled(distribution_->currentData().toInt() != kRiskTypeUniform);
}

void CRiskQuickResDlg::WidenResourceList() {
  // The open list shows its widest entry whole, beside a scroll bar.
  const QFontMetrics metrics(resource_->font());
  // Entries 180 pixels wide at most, a 17 pixel scroll bar and a 7 pixel zero as margin give a
  // minimum of 204. This is measured once, so it has to run after the list is filled.
  int widest = 0;
  for (int i = 0; i < resource_->count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(resource_->itemText(i)));
  const int scrollBar = resource_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  resource_->view()->setMinimumWidth(widest + scrollBar + metrics.horizontalAdvance(QLatin1Char('0')));
}

void CRiskQuickResDlg::accept() {
  ApplicationContext& context = plan_.Context();
  ResourceQuickRiskSettings settings;
  const QuickRiskPercentTexts texts{minimum_->Text().toStdString(), mostLikely_->Text().toStdString(),
                                    maximum_->Text().toStdString()};
  const bool resourceChosen = resource_->currentIndex() >= 0;
  const bool distributionChosen = distribution_->currentIndex() >= 0;
  // Follows the order of the checks, so the focus lands on the control the message is about. For a
  // bad percentage it is null and the focus is not moved.
  QWidget* focus = !resourceChosen ? resource_ : !distributionChosen ? distribution_ : nullptr;
  if (RefuseQuickRisk(context, CheckResourceQuickRisk(resourceChosen, distributionChosen, texts, settings), focus))
    return;
  // The position is what gets stored, while the apply step below takes the risk type from the
  // item's data.
  settings.distribution = distribution_->currentIndex();
  StoreResourceQuickRiskSettings(context.GetProfile(), settings);
  const std::vector<int> tasks = CollectQuickRiskTasks(CheckedButtonIndex(scopes_), view_, plan_.GetTaskCount());
  ApplyResourceQuickRisk(plan_, tasks, resource_->currentData().toInt(), distribution_->currentData().toInt(),
                         settings);
  QDialog::accept();
}

}  // namespace quel
