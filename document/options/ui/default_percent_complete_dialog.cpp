/*
 * Builds the dialog from groups of radio buttons whose ids are the method codes themselves, so the
 * chosen code is read straight from the button group. The dialog stores nothing: its caller reads
 * the two methods after it has been accepted.
 */
#include "document/options/ui/default_percent_complete_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quel {

namespace {

// The button group belongs to the box and the box to the dialog, so Qt deletes them together and
// the returned pointer is valid as long as the dialog lives.
QButtonGroup* AddMethodGroup(QWidget& dialog, QVBoxLayout& layout, const QString& title,
                             std::initializer_list<std::pair<const char*, int>> choices, int method) {
  auto* box = new QGroupBox(title, &dialog);
  auto* boxLayout = new QVBoxLayout(box);
  auto* group = new QButtonGroup(box);
  for (const auto& [text, value] : choices) {
    auto* radio = new QRadioButton(QString::fromLatin1(text), box);
    group->addButton(radio, value);
    boxLayout->addWidget(radio);
    // A method that matches none of the choices leaves every button unchecked, and checkedId then
    // gives -1.
    radio->setChecked(value == method);
  }
  layout.addWidget(box);
  return group;
}

}  // namespace

CDefaultPComplt::CDefaultPComplt(int normalMethod, int summaryMethod, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Percent Complete Definition"));
  auto* layout = new QVBoxLayout(this);
  // Anything other than 1 opens as "Entered Value", so this group starts with a button checked.
  normal_ = AddMethodGroup(*this, *layout, QStringLiteral("Normal and Hammock Tasks"),
                           {{"Entered Value", 0}, {"Calculated from remaining duration", 1}},
                           normalMethod == 1 ? 1 : 0);
  summary_ = AddMethodGroup(*this, *layout, QStringLiteral("Summary and Monitor Tasks"),
                            {{"Entered Value", 0},
                             {"Calculated from remaining duration", 1},
                             {"Average of Durations", 2},
                             {"Average of % Completes", 3}},
                            summaryMethod);
  auto* milestones = new QGroupBox(QStringLiteral("Milestones"), this);
  auto* milestoneLayout = new QVBoxLayout(milestones);
  auto* dataDate = new QRadioButton(QStringLiteral("Based on Data Date"), milestones);
  // The only choice for milestones: it is shown for information and never read back.
  dataDate->setChecked(true);
  milestoneLayout->addWidget(dataDate);
  layout->addWidget(milestones);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// checkedId is -1 when no button is checked; that counts as 0, the entered value.
int CDefaultPComplt::NormalMethod() const { return normal_->checkedId() < 0 ? 0 : normal_->checkedId(); }

int CDefaultPComplt::SummaryMethod() const { return summary_->checkedId(); }

}  // namespace quel
