/*
 * Builds a warning dialog from a ChoicePromptRequest: radio buttons from one group, a check box
 * tied to one of them, and a sorted list from another group. accept() keeps the dialog open until
 * a radio button is checked, and Answer() turns the controls back into positions in the request.
 * Groups or checks absent from the request leave empty controls, so no step depends on their
 * presence.
 */
#include "exchange/ui/vantry_sanity_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "document/document_messages.h"
#include "exchange/framework/multiple_data_dates.h"
#include "exchange/string_ids.h"

namespace quel {
namespace {

// Null when the request has too few groups; a negative number becomes a huge index in the cast and
// gives null too. The pointer refers into the request and is valid only as long as that is.
const ChoiceGroup* GroupOf(const ChoicePromptRequest& request, int group) {
  return request.groups.size() > static_cast<std::size_t>(group) ? &request.groups[static_cast<std::size_t>(group)]
                                                                 : nullptr;
}

}  // namespace

CVantrySanity::CVantrySanity(ApplicationContext& context, const ChoicePromptRequest& request, QWidget* parent)
    : QDialog(parent), context_(context) {
  setWindowTitle(QString::fromStdString(request.caption));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  top->addWidget(icon, 0, Qt::AlignTop);
  auto* intro = new QLabel(QString::fromStdString(request.text), this);
  intro->setWordWrap(true);
  top->addWidget(intro, 1);
  layout->addLayout(top);

  const ChoiceGroup* actions = GroupOf(request, kMultipleDataDatesActionGroup);
  auto* box = new QGroupBox(actions != nullptr ? QString::fromStdString(actions->label) : QString(), this);
  auto* boxLayout = new QVBoxLayout(box);
  actions_ = new QButtonGroup(this);
  const std::vector<std::string> options = actions != nullptr ? actions->options : std::vector<std::string>{};
  const ChoiceCheck* check = request.checks.empty() ? nullptr : &request.checks.front();
  for (std::size_t i = 0; i < options.size(); ++i) {
    auto* radio = new QRadioButton(QString::fromStdString(options[i]), box);
    // The id is the option's position, which Answer() returns. Ids chosen by Qt itself would be
    // negative and fail the test in accept().
    actions_->addButton(radio, static_cast<int>(i));
    boxLayout->addWidget(radio);
    // The box is made only when the options reach this action; otherwise adjust_ stays null, which
    // is why later uses test it.
    if (i == static_cast<std::size_t>(kAutoProgressAction)) {
      adjust_ = new QCheckBox(check != nullptr ? QString::fromStdString(check->label) : QString(), box);
      adjust_->setChecked(check != nullptr && check->checked);
      adjust_->setEnabled(false);
      boxLayout->addWidget(adjust_, 0, Qt::AlignLeft);
      adjust_->setContentsMargins(24, 0, 0, 0);
    }
  }
  // A selection of -1, or one beyond the options, leaves every button unchecked, so the user has
  // to pick.
  if (actions != nullptr && actions->selected >= 0 && actions_->button(actions->selected) != nullptr)
    actions_->button(actions->selected)->setChecked(true);
  // Only auto progress can shrink the risks.
  connect(actions_, &QButtonGroup::idClicked, this, [this](int id) {
    if (adjust_ != nullptr) adjust_->setEnabled(id == kAutoProgressAction);
  });
  layout->addWidget(box);

  const ChoiceGroup* tasks = GroupOf(request, kMultipleDataDatesTasksGroup);
  layout->addWidget(new QLabel(tasks != nullptr ? QString::fromStdString(tasks->label) : QString(), this));
  tasks_ = new QListWidget(this);
  // Sorting by text means the rows no longer match the positions in the request.
  tasks_->setSortingEnabled(true);
  if (tasks != nullptr)
    for (const std::string& line : tasks->options) tasks_->addItem(QString::fromStdString(line));
  layout->addWidget(tasks_, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  resize(640, 420);
}

ChoicePromptAnswer CVantrySanity::Answer() const {
  ChoicePromptAnswer answer;
  answer.result = kChoicePromptOk;
  // The second group only informs, so its selection is -1. With the second action checked and no
  // tick, the answer holds selections {1, -1} and checks {false}.
  answer.selections = {actions_->checkedId(), -1};
  answer.checks = {adjust_ != nullptr && adjust_->isChecked()};
  return answer;
}

void CVantrySanity::accept() {
  // checkedId() is -1 while no button is checked.
  if (actions_->checkedId() < 0) {
    ShowDocumentMessage(context_, LoadResString(kStrSelectDataDatesOption));
    return;
  }
  QDialog::accept();
}

}  // namespace quel
