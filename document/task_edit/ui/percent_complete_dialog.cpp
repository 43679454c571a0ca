/*
 * Shows the ways a task's percent complete can be worked out, with the value each would give, and
 * lets the user pick one. The rules sit in dialog_: it names the group in use, the checked radio
 * and the values, and OnRadio records each click there. The widgets are built once, in the
 * constructor, from the kGroups and kChoices tables.
 */
#include "document/task_edit/ui/percent_complete_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quel {

namespace {

struct GroupText {
  int id;
  const char* title;
};
constexpr GroupText kGroups[] = {{CPComplt::kNormalGroup, "Normal and Hammock Tasks"},
                                 {CPComplt::kSummaryGroup, "Summary and Monitor Tasks"},
                                 {CPComplt::kMilestoneGroup, "Milestones"}};

// Radios not listed by name fall through to the data date text, so a new choice needs its own case
// unless that text suits it.
const char* RadioText(int radio) {
  switch (radio) {
    case CPComplt::kNormalEntered:
    case CPComplt::kSummaryEntered:
      return "Entered Value";
    case CPComplt::kNormalRemaining:
    case CPComplt::kSummaryRemaining:
      return "Calculated from remaining duration";
    case CPComplt::kSummaryDurations:
      return "Average of Durations";
    case CPComplt::kSummaryPercentages:
      return "Average of % Completes";
    default:
      return "Based on Data Date";
  }
}

}  // namespace

PercentCompleteDialog::PercentCompleteDialog(const CPComplt& values,
                                             const std::function<std::string(double)>& format, QWidget* parent)
    : QDialog(parent), dialog_(values) {
  setWindowTitle(QStringLiteral("Percent Complete Definition"));
  auto* columns = new QHBoxLayout(this);
  auto* groups = new QVBoxLayout;
  columns->addLayout(groups);
  const int inUse = dialog_.GroupInUse();
  const int checked = dialog_.CheckedRadio();
  // All groups are shown, but only the one in use is enabled.
  for (const GroupText& group : kGroups) {
    auto* box = new QGroupBox(QString::fromLatin1(group.title), this);
    box->setObjectName(QString::number(group.id));
    auto* grid = new QGridLayout(box);
    int row = 0;
    for (const CPComplt::Choice& choice : CPComplt::kChoices) {
      // The choices form one flat table, so each group picks out its own; row counts only those,
      // which leaves no empty grid rows.
      if (choice.group != group.id) continue;
      auto* value = new QLineEdit(box);
      value->setObjectName(QString::number(choice.valueBox));
      value->setReadOnly(true);
      value->setAlignment(Qt::AlignRight);
      value->setMaximumWidth(60);
      auto* radio = new QRadioButton(QString::fromLatin1(RadioText(choice.radio)), box);
      radio->setObjectName(QString::number(choice.radio));
      radios_[choice.radio] = radio;
      const bool used = group.id == inUse;
      // format is called just for the group in use; the other groups' value boxes stay blank.
      if (used) value->setText(QString::fromStdString(format(dialog_.ValueOf(choice.radio))));
      value->setEnabled(used);
      radio->setEnabled(used);
      // setChecked does not send clicked, so marking the initial choice does not go through
      // OnRadio. Radios with the same parent exclude each other, which keeps the choice single
      // within its box.
      radio->setChecked(choice.radio == checked);
      // The id is copied into the handler, so the click needs nothing from the loop that made the
      // button.
      connect(radio, &QRadioButton::clicked, this, [this, id = choice.radio] { dialog_.OnRadio(id); });
      grid->addWidget(value, row, 0);
      grid->addWidget(radio, row, 1);
      ++row;
    }
    box->setEnabled(group.id == inUse);
    groups->addWidget(box);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                                       Qt::Vertical, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  columns->addWidget(buttons);
}

}  // namespace quel
