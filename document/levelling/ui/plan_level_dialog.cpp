/*
 * Builds the four pages from a PlanLevelModel, keeps the widgets in step with it while the dialog
 * is open, and hands the entries back on OK. The check boxes and the suspend texts stay in the
 * widgets until accept() copies them into the model and calls its Ok(). Priority changes go to the
 * model's working sort as they are confirmed, and resource edits go through the caller's callback;
 * in both cases the list is then filled again from the model. The constructor has to make the
 * pages and the button box before it fills the lists, because filling them touches widgets from
 * both.
 */
#include "document/levelling/ui/plan_level_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

#include "core/resource_strings.h"
#include "document/definitions/ui/sort_dialog.h"
#include "document/levelling/plan_level_model.h"
#include "document/string_ids.h"
#include "platform/ui/widgets/spin_buttons.h"
#include "platform/ui/widgets/tab_window.h"

namespace quel {

namespace {

// The spin range of the suspend fields.
constexpr int kSuspendFieldMaximum = 9999;

// Loads a resource string for a widget; fromStdString() reads the bytes as UTF-8.
QString Text(unsigned int number) { return QString::fromStdString(LoadResString(number)); }

}  // namespace

// The model is held by reference and has to outlive the dialog, while the editor callback is moved
// in and owned here.
CPlanLevelDlg::CPlanLevelDlg(PlanLevelModel& model, QWidget* parent, LevelResourcesEditor editResources)
    : QDialog(parent), model_(model), editResources_(std::move(editResources)) {
  setWindowTitle(QStringLiteral("Level Resources"));
  auto* layout = new QVBoxLayout(this);
  tabs_ = new CQuelTabWnd(this);
  tabs_->addTab(MakeGeneralPage(), Text(kStrLevelGeneralTab));
  tabs_->addTab(MakeResourcesPage(), Text(kStrLevelResourcesTab));
  tabs_->addTab(MakePriorityPage(), Text(kStrLevelPriorityTab));
  tabs_->addTab(MakeSuspendPage(), Text(kStrLevelSuspendTab));
  layout->addWidget(tabs_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  // This mode changes the caption alone: the button keeps its Ok role and still ends in accept().
  if (model_.IsLevelNowMode()) ok_->setText(Text(kStrLevelNow));
  // accept() is virtual, so connecting QDialog's slot still runs the override below, which stores
  // the pages before closing.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // The model decides whether the choice is offered. A disabled box keeps its check mark, and
  // accept() reads it all the same.
  stepThrough_->setEnabled(model_.IsStepThroughEnabled());
  // These calls come last because ShowResources() also sets the state of ok_, which does not exist
  // until the button box is made.
  ShowResources();
  ShowPriority();
}

QWidget* CPlanLevelDlg::MakeGeneralPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  resetFirst_ = new QCheckBox(
      QStringLiteral("Reset all the tasks to their early start dates and \nremove any Suspend and Resume dates"), page);
  resetFirst_->setChecked(model_.resetFirst);
  stepThrough_ = new QCheckBox(QStringLiteral("S&how step through leveling options"), page);
  stepThrough_->setChecked(model_.stepThrough);
  // Kept in the plan, not offered.
  smoothing_ = new QCheckBox(QStringLiteral("Perform resource smoothing"), page);
  smoothing_->setChecked(model_.smoothing);
  // Hiding does not change the check state, so accept() writes back the value that was loaded
  // here.
  smoothing_->hide();
  layout->addWidget(resetFirst_);
  layout->addWidget(stepThrough_);
  layout->addWidget(smoothing_);
  layout->addStretch();
  return page;
}

QWidget* CPlanLevelDlg::MakeResourcesPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  resources_ = new QListWidget(page);
  setResources_ = new QPushButton(QStringLiteral("Set Resources..."), page);
  setResources_->setEnabled(static_cast<bool>(editResources_));
  layout->addWidget(resources_);
  layout->addWidget(setResources_, 0, Qt::AlignLeft);
  connect(setResources_, &QPushButton::clicked, this, [this] {
    // The list may have no current line, for example when it is empty. The editor is then opened
    // with -1, meaning no resource is chosen.
    const QListWidgetItem* current = resources_->currentItem();
    OnSetResources(current != nullptr ? current->data(Qt::UserRole).toInt() : -1);
  });
  // The number is read out of the item before the call, since OnSetResources() refills the list
  // and that deletes the item that was clicked.
  connect(resources_, &QListWidget::itemDoubleClicked, this,
          [this](const QListWidgetItem* item) { OnSetResources(item->data(Qt::UserRole).toInt()); });
  return page;
}

QWidget* CPlanLevelDlg::MakePriorityPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  priority_ = new QListWidget(page);
  layout->addWidget(priority_);
  auto* row = new QHBoxLayout;
  setPriority_ = new QPushButton(QStringLiteral("Set leveling priority..."), page);
  restoreDefault_ = new QPushButton(QStringLiteral("Restore Default"), page);
  row->addWidget(setPriority_);
  row->addWidget(restoreDefault_);
  row->addStretch();
  layout->addLayout(row);
  connect(setPriority_, &QPushButton::clicked, this, [this] { OnSetPriority(); });
  // The default order is put into the model at once, and the list is then read back from it. No OK
  // is needed for the new order to show.
  connect(restoreDefault_, &QPushButton::clicked, this, [this] {
    model_.RestoreDefaultPriority();
    ShowPriority();
  });
  return page;
}

// The edits are made before the spin buttons attached to them, and the buttons are gathered in
// spinButtons_ so that EnableSuspendEdits() can switch them together with the edits. That is why
// the call setting the first state stands at the end.
QWidget* CPlanLevelDlg::MakeSuspendPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  splitAllowed_ = new QCheckBox(QStringLiteral("Suspend Tasks if possible"), page);
  splitAllowed_->setChecked(model_.splitAllowed);
  layout->addWidget(splitAllowed_);
  auto* form = new QFormLayout;
  maxSplits_ = new QLineEdit(QString::fromStdString(model_.maxSplitsText), page);
  minWork_ = new QLineEdit(QString::fromStdString(model_.minWorkText), page);
  maxNonWork_ = new QLineEdit(QString::fromStdString(model_.maxNonWorkText), page);
  // Spin buttons step the numbers from 0 to 9999; 0 suspends or 0 non-work
  // shows as "Unlimited".
  const SpinShown unlimited = [](const QString& stepped) {
    return QString::fromStdString(PlanLevelModel::TypedUnlimited(stepped.toStdString()));
  };
  form->addRow(QStringLiteral("Maximum number of suspends allowed"),
               AddSpinButtons(*maxSplits_, kSuspendFieldMaximum, unlimited, &spinButtons_));
  // No display function is passed here: the work period has no "Unlimited" reading, unlike the two
  // fields around it.
  form->addRow(QStringLiteral("Mimimum duration for each work period"),
               AddSpinButtons(*minWork_, kSuspendFieldMaximum, nullptr, &spinButtons_));
  form->addRow(QStringLiteral("Maximum duration for each non-work period"),
               AddSpinButtons(*maxNonWork_, kSuspendFieldMaximum, unlimited, &spinButtons_));
  layout->addLayout(form);
  layout->addStretch();
  // "0" shows as "Unlimited" while it is typed.
  for (QLineEdit* edit : {maxSplits_, maxNonWork_}) {
    // textEdited reports typing but not setText(), so the replacement below does not call this
    // handler again.
    connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
      const QString shown = QString::fromStdString(PlanLevelModel::TypedUnlimited(text.toStdString()));
      // Text that needs no change is left alone, because setText() would move the cursor to the
      // end after each key.
      if (shown != text) edit->setText(shown);
    });
  }
  // When editing ends, by Enter or by leaving the field, the model gets the text and returns the
  // one to show. The three fields differ just in which model method judges them.
  connect(maxSplits_, &QLineEdit::editingFinished, this, [this] {
    maxSplits_->setText(QString::fromStdString(model_.LeaveMaxSplits(maxSplits_->text().toStdString())));
  });
  connect(minWork_, &QLineEdit::editingFinished, this, [this] {
    minWork_->setText(QString::fromStdString(model_.LeaveMinWork(minWork_->text().toStdString())));
  });
  connect(maxNonWork_, &QLineEdit::editingFinished, this, [this] {
    maxNonWork_->setText(QString::fromStdString(model_.LeaveMaxNonWork(maxNonWork_->text().toStdString())));
  });
  connect(splitAllowed_, &QCheckBox::toggled, this, [this] { EnableSuspendEdits(); });
  // The box was checked before toggled was connected, so the first state has to be set by hand.
  EnableSuspendEdits();
  return page;
}

// Switches the edits and their spin buttons together. The texts stay in place while disabled, so
// they come back when the box is checked again, and accept() stores them either way.
void CPlanLevelDlg::EnableSuspendEdits() {
  const bool on = splitAllowed_->isChecked();
  for (QLineEdit* edit : {maxSplits_, minWork_, maxNonWork_}) edit->setEnabled(on);
  for (QToolButton* button : spinButtons_) button->setEnabled(on);
}

// Rebuilds the list from scratch, which drops the current line. It is called at start and after
// each visit to the resource editor.
void CPlanLevelDlg::ShowResources() {
  resources_->clear();
  for (const LevelResourceLine& line : model_.ResourceLines()) {
    // Passing the list as parent appends the item and gives the list ownership of it.
    auto* item = new QListWidgetItem(QString::fromStdString(line.text), resources_);
    // Holds the number that the button and the double-click pass on to the editor, so the line's
    // text never has to be parsed.
    item->setData(Qt::UserRole, line.data);
  }
  // Asked again on each refill, since resource edits may change whether levelling can go ahead.
  ok_->setEnabled(model_.IsOkEnabled());
}

void CPlanLevelDlg::ShowPriority() {
  priority_->clear();
  for (const std::string& line : model_.PriorityLines()) priority_->addItem(QString::fromStdString(line));
}

void CPlanLevelDlg::OnSetPriority() {
  CSortDlg sort(model_.Plan(), true, this);
  // The sort dialog gets a copy of the working sort. The copy goes back after its OK, so Cancel
  // there leaves the model's order as it was.
  sort.GetSortSpec() = model_.WorkingSort();
  if (sort.exec() != QDialog::Accepted) return;
  model_.WorkingSort() = sort.GetSortSpec();
  ShowPriority();
}

void CPlanLevelDlg::OnSetResources(int resource) {
  // The button is disabled without an editor, but a double-click still arrives here.
  if (!editResources_) return;
  // Any negative number becomes -1. The callback returns no result, so the list is refilled
  // whether or not something was edited.
  editResources_(resource >= 0 ? resource : -1);
  ShowResources();
}

// The widget values must be in the model before Ok() runs, because Ok() works from the model's
// fields. The base class call comes last and closes the dialog with the Accepted result.
void CPlanLevelDlg::accept() {
  model_.resetFirst = resetFirst_->isChecked();
  model_.stepThrough = stepThrough_->isChecked();
  model_.smoothing = smoothing_->isChecked();
  model_.splitAllowed = splitAllowed_->isChecked();
  model_.maxSplitsText = maxSplits_->text().toStdString();
  model_.minWorkText = minWork_->text().toStdString();
  model_.maxNonWorkText = maxNonWork_->text().toStdString();
  model_.Ok();
  QDialog::accept();
}

bool RunPlanLevelDialog(PlanLevelModel& model, QWidget* parent, LevelResourcesEditor editResources) {
  CPlanLevelDlg dialog(model, parent, std::move(editResources));
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace quel
