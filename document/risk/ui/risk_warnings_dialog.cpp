#include "document/risk/ui/risk_warnings_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "document/risk/ui/risk_dialog_controls.h"
#include "platform/outside_program.h"
#include "platform/ui/widgets/dialog_helpers.h"

namespace quel {

CRiskWarningList::CRiskWarningList(const RiskWarningListState& state, QWidget* parent, ApplicationContext* context)
    : QDialog(parent), state_(state) {
  setWindowTitle(QStringLiteral("Risk Warnings"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Generate warning messages when:"), this);
  auto* groupLayout = new QVBoxLayout(group);
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    boxes_[i] = new QCheckBox(QString::fromLatin1(kRiskWarningTexts[i]), group);
    boxes_[i]->setChecked(state.IsChecked(static_cast<int>(i)));
    groupLayout->addWidget(boxes_[i]);
  }
  layout->addWidget(group);
  allNewPlans_ = new QCheckBox(QStringLiteral("Use these settings for all new plans"), this);
  allNewPlans_->setChecked(state.IsForAllNewPlans());
  allNewPlans_->setEnabled(state.CanChangeForAllNewPlans());
  layout->addWidget(allNewPlans_);
  if (context != nullptr)
    AddOkCancelHelpButtons(*this, *layout, [context] { ShowHelpTopic(*context, "R_warnings.html"); });
  else
    AddOkCancelButtons(*this, *layout);
}

RiskWarningListState CRiskWarningList::State() const {
  RiskWarningListState state = state_;
  for (std::size_t i = 0; i < boxes_.size(); ++i) state.SetChecked(static_cast<int>(i), boxes_[i]->isChecked());
  state.SetForAllNewPlans(allNewPlans_->isChecked());
  return state;
}

}  // namespace quel
