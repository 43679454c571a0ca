/*
 * Lets the user set percentages, a distribution and a note for duration risks, and carries them
 * out on OK. The page is a child widget and not a dialog, so it closes the window through the
 * frame it was given. OnOK runs in a fixed order of check, store, apply and close, and a failure
 * in the first two leaves the frame open with the plan's tasks untouched.
 */
#include "document/risk/quick/ui/risk_quick_simple_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/risk/quick/quick_risk_texts.h"
#include "document/risk/quick/ui/quick_risk_spin_edit.h"
#include "document/risk/quick/ui/quick_risk_widgets.h"
#include "platform/outside_program.h"

namespace quel {

// The frame is both the Qt parent and a kept reference, so the page must not outlive it.
CRiskQuickDlgSimple::CRiskQuickDlgSimple(CBrenmoDoc& plan, QuickRiskViewScope view, QDialog& frame)
    : CRiskQuickPage(&frame), plan_(plan), view_(std::move(view)), frame_(frame) {
  const DurationQuickRiskSettings settings = ReadDurationQuickRiskSettings(plan_.Context().GetProfile());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeQuickRiskScopeGroup(this, DurationQuickRiskScope(view_, plan_.GetTaskCount()), scopes_));
  overwrite_ = new QCheckBox(QStringLiteral("Overwrite existing estimates and duration distribution notes"), this);
  overwrite_->setChecked(settings.overwrite);
  layout->addWidget(overwrite_);

  auto* details = new QGroupBox(QStringLiteral("Risk formula details"), this);
  auto* grid = new QGridLayout(details);
  distribution_ = new QComboBox(details);
  for (const QuickRiskDistribution& entry : QuickRiskDistributions(DurationQuickRiskTypes()))
    distribution_->addItem(QString::fromStdString(entry.name), entry.type);
  // A stored position past the end leaves the list with nothing selected instead of falling back
  // to the first entry: with four entries, 3 selects the last and 4 gives -1. OnOK then passes
  // that -1 on in the settings.
  distribution_->setCurrentIndex(settings.distribution < distribution_->count() ? settings.distribution : -1);
  auto* distributionLabel = new QLabel(QStringLiteral("Distribution"), details);
  distributionLabel->setBuddy(distribution_);
  grid->addWidget(distributionLabel, 0, 0);
  grid->addWidget(distribution_, 0, 1, 1, 2);
  const QString unit = QStringLiteral("% of remaining duration");
  // Unlike the resource dialog's minimum and maximum, these boxes all step from 0 upwards.
  minimum_ = AddQuickRiskPercentRow(*grid, QStringLiteral("Minimum duration is"), unit, 0, kQuickRiskSpinMaximum,
                                    settings.minimumPercent);
  mostLikely_ = AddQuickRiskPercentRow(*grid, QStringLiteral("Likely duration is"), unit, 0, kQuickRiskSpinMaximum,
                                       settings.mostLikelyPercent);
  maximum_ = AddQuickRiskPercentRow(*grid, QStringLiteral("Maximum duration is"), unit, 0, kQuickRiskSpinMaximum,
                                    settings.maximumPercent);
  note_ = new QLineEdit(QString::fromStdString(settings.note), details);
  auto* noteLabel = new QLabel(QStringLiteral("Distribution Note"), details);
  noteLabel->setBuddy(note_);
  // Taken after the percentage rows are added: the distribution is in row 0 and the percentages in
  // rows 1 to 3, so the note goes into row 4.
  const int noteRow = grid->rowCount();
  grid->addWidget(noteLabel, noteRow, 0);
  grid->addWidget(note_, noteRow, 1, 1, 2);
  layout->addWidget(details);

  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  cancel_ = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  // The buttons are connected one by one rather than through the box's accepted signal, because OK
  // must run the page's own checks before the frame may close.
  connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(cancel_, &QPushButton::clicked, &frame_, [this] { frame_.reject(); });
  connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(plan_.Context(), "dlgr_quickRisk.html"); });
  layout->addWidget(buttons);
}

int CRiskQuickDlgSimple::Scope() const { return CheckedButtonIndex(scopes_); }

void CRiskQuickDlgSimple::OnOK() {
  ApplicationContext& context = plan_.Context();
  DurationQuickRiskSettings settings;
  // -1 when no distribution is selected.
  settings.distribution = distribution_->currentIndex();
  settings.overwrite = overwrite_->isChecked();
  settings.note = note_->text().toStdString();
  const QuickRiskPercentTexts texts{minimum_->Text().toStdString(), mostLikely_->Text().toStdString(),
                                    maximum_->Text().toStdString()};
  // The percentages are not set from the boxes above; the check receives the texts together with
  // the settings. A refusal here leaves the focus where it was.
  if (RefuseQuickRisk(context, CheckDurationQuickRisk(texts, settings), nullptr)) return;
  std::string message;
  // Storing can fail too, and it reports the reason in the message. Doing it before the apply step
  // means that tasks are changed only with settings that were accepted.
  if (!StoreDurationQuickRiskSettings(context.GetProfile(), settings, message)) {
    RefuseQuickRisk(context, message, distribution_);
    // Returns whatever RefuseQuickRisk answers, so even a failure with an empty message stops
    // here.
    return;
  }
  ApplyDurationQuickRisk(plan_, CollectQuickRiskTasks(Scope(), view_, plan_.GetTaskCount()), settings);
  // Ends the frame's dialog with OK, since the page has no result of its own.
  frame_.accept();
}

}  // namespace quel
