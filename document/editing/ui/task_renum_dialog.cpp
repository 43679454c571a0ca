/*
 * Shows the settings of a TaskRenumber model in a modal dialog and gives what the user typed back
 * to it; the checking and the renaming are the model's work. The constructor fills the boxes from
 * the model, the event filter has the increment checked when its box loses the focus, and accept()
 * hands both texts and the task choice to the model. The dialog closes with OK only when the model
 * reports success. The model is held by reference and must outlive the dialog.
 */
#include "document/editing/ui/task_renum_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "document/brenmo_doc.h"
#include "document/editing/tasks/task_renumber.h"
#include "platform/outside_program.h"
#include "platform/ui/widgets/spin_buttons.h"

namespace quel {

namespace {

constexpr int kMostIncrement = 9999;

}  // namespace

CTaskRenum::CTaskRenum(TaskRenumber& model, CBrenmoDoc& plan, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(QStringLiteral("Rename Task IDs"));
  auto* layout = new QVBoxLayout(this);
  auto* tasks = new QGroupBox(QStringLiteral("Tasks to Rename"), this);
  auto* tasksLayout = new QVBoxLayout(tasks);
  all_ = new QRadioButton(QStringLiteral("All &Tasks"), tasks);
  selected_ = new QRadioButton(QStringLiteral("&Selected Tasks"), tasks);
  tasksLayout->addWidget(all_);
  tasksLayout->addWidget(selected_);
  layout->addWidget(tasks);
  auto* ids = new QGroupBox(QStringLiteral("New Task IDs"), this);
  auto* form = new QFormLayout(ids);
  firstId_ = new QLineEdit(QString::fromStdString(model_.GetFirstId()), ids);
  // IDs are upper case, as the ID field stores them.
  connect(firstId_, &QLineEdit::textEdited, firstId_, [this](const QString& text) {
    // setText() puts the cursor at the end, so typing in the middle of an ID would jump there
    // without the saved position. It does not emit textEdited, so this handler does not call
    // itself.
    const int cursor = firstId_->cursorPosition();
    firstId_->setText(text.toUpper());
    firstId_->setCursorPosition(cursor);
  });
  form->addRow(QStringLiteral("&First Task ID:"), firstId_);
  increment_ = new QLineEdit(QString::number(model_.GetIncrement()), ids);
  // The pattern keeps out everything but digits, yet an empty box and "0" still pass, so the model
  // has to check the value as well.
  increment_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), increment_));
  auto* incrementLabel = new QLabel(QStringLiteral("&Increment by:"), ids);
  incrementLabel->setBuddy(increment_);
  // A step that lands below 1 is turned into "1": stepping down from 1 gives "0", which toInt()
  // reads as 0, and the box stays at 1.
  form->addRow(incrementLabel,
               AddSpinButtons(*increment_, kMostIncrement,
                              [](const QString& stepped) { return stepped.toInt() < 1 ? QStringLiteral("1") : stepped; }));
  increment_->installEventFilter(this);
  layout->addWidget(ids);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  auto* help = new QPushButton(QStringLiteral("Help"), this);
  for (QPushButton* button : {ok_, cancel_, help}) buttons->addWidget(button);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  // The plan is captured by reference here and must live as long as the dialog.
  connect(help, &QPushButton::clicked, this, [&plan] { ShowHelpTopic(plan.Context(), "dlgt_renameTasks.html"); });
  if (model_.HasSelection()) {
    selected_->setChecked(true);
  } else {
    all_->setChecked(true);
    selected_->setEnabled(false);
  }
}

bool CTaskRenum::eventFilter(QObject* watched, QEvent* event) {
  if (watched == increment_ && event->type() == QEvent::FocusOut) {
    // Leaving for Cancel or OK checks nothing here: OK checks it itself.
    QWidget* next = QApplication::focusWidget();
    // The next widget is null when the focus leaves the program altogether, and then nothing is
    // checked. Otherwise a refused increment pulls the focus back into its box.
    if (next != cancel_ && next != ok_ && next != nullptr && !model_.CheckIncrement(increment_->text().toStdString()))
      increment_->setFocus();
  }
  return QDialog::eventFilter(watched, event);
}

void CTaskRenum::accept() {
  if (!model_.OnOk(firstId_->text().toStdString(), increment_->text().toStdString(), all_->isChecked())) {
    // The model refused, so the dialog stays open. The increment is checked once more just to
    // learn whether it was the cause; if it passes, the focus is left where it is.
    if (!model_.CheckIncrement(increment_->text().toStdString(), false)) increment_->setFocus();
    return;
  }
  QDialog::accept();
}

bool RunTaskRenumDialog(TaskRenumber& model, CBrenmoDoc& plan, QWidget* parent) {
  CTaskRenum dialog(model, plan, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace quel
