/*
 * Shows a modeless find dialog whose edits go straight to a search object, with the counter and
 * the Find Previous button redrawn from that object afterwards. A host makes the dialog on demand,
 * lends it the history and points it at the calling view on each request. Because the dialog
 * deletes itself on closing, the host clears its pointer through the destroyed signal.
 */
#include "views/barchart/find/ui/find_in_columns_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quel {

CFindReplaceDlg::CFindReplaceDlg(FindHistory& history, QWidget* parent) : QDialog(parent), find_(history) {
  setWindowTitle(QStringLiteral("Find in Columns"));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* findRow = new QHBoxLayout;
  findBox_ = new QComboBox(this);
  findBox_->setEditable(true);
  // Typed text must not become a list entry by itself; the list is filled from the history alone.
  findBox_->setInsertPolicy(QComboBox::NoInsert);
  findBox_->setMinimumWidth(220);
  auto* findLabel = new QLabel(QStringLiteral("&Find in Columns:"), this);
  findLabel->setBuddy(findBox_);
  findRow->addWidget(findLabel);
  findRow->addWidget(findBox_, 1);
  left->addLayout(findRow);
  matchCase_ = new QCheckBox(QStringLiteral("&Match case"), this);
  wholeWords_ = new QCheckBox(QStringLiteral("Find &whole words only"), this);
  bottomToTop_ = new QCheckBox(QStringLiteral("&Bottom to Top (default - Top to Bottom)"), this);
  for (QCheckBox* box : {matchCase_, wholeWords_, bottomToTop_}) {
    left->addWidget(box);
    connect(box, &QCheckBox::toggled, this, [this] {
      TakeOptions();
      ShowState();
    });
  }
  counter_ = new QLabel(this);
  counter_->setObjectName(QStringLiteral("counter"));
  left->addWidget(counter_);
  auto* note = new QLabel(
      QStringLiteral("NB:  Find only searches values in the Gantt Chart columns. Add columns to search additional fields."),
      this);
  note->setWordWrap(true);
  left->addWidget(note);
  layout->addLayout(left, 1);
  auto* buttons = new QVBoxLayout;
  findNext_ = new QPushButton(QStringLiteral("Find &Next"), this);
  findNext_->setDefault(true);
  findPrevious_ = new QPushButton(QStringLiteral("Find &Previous"), this);
  findPrevious_->setEnabled(false);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  for (QPushButton* button : {findNext_, findPrevious_, cancel}) buttons->addWidget(button);
  buttons->addStretch();
  layout->addLayout(buttons);
  connect(findNext_, &QPushButton::clicked, this, &CFindReplaceDlg::OnFindNext);
  connect(findPrevious_, &QPushButton::clicked, this, &CFindReplaceDlg::OnFindPrevious);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Only edits by the user, or the constructor's own preset, reach the search; changes made while
  // filling_ is set are ignored.
  connect(findBox_, &QComboBox::editTextChanged, this, [this](const QString& text) {
    if (filling_) return;
    find_.Search().SetSearchText(text.toStdString());
    ShowState();
  });
  find_.SetResetListener([this] { ShowState(); });
  // Runs after the signal is connected, so the newest entry set just below passes through the
  // handler and becomes the search text.
  FillHistory();
  const auto& entries = find_.History().Entries();
  if (!entries.empty()) findBox_->setEditText(QString::fromStdString(entries.front()));
  ShowState();
}

void CFindReplaceDlg::SetView(CViewBarchart& view) {
  find_.SetView(&view);
  ShowState();
  activateWindow();
  raise();
  findBox_->setFocus();
  findBox_->lineEdit()->selectAll();
}

void CFindReplaceDlg::FillHistory() {
  // Clearing and refilling the list also changes the edit text. The flag hides that from the
  // search, and the saved text is put back before it drops.
  filling_ = true;
  const QString text = findBox_->currentText();
  findBox_->clear();
  for (const std::string& entry : find_.History().Entries()) findBox_->addItem(QString::fromStdString(entry));
  findBox_->setEditText(text);
  filling_ = false;
}

void CFindReplaceDlg::TakeOptions() {
  find_.Search().SetOptions({matchCase_->isChecked(), wholeWords_->isChecked(), bottomToTop_->isChecked()});
}

void CFindReplaceDlg::ShowState() {
  counter_->setText(QString::fromStdString(find_.Search().CounterText()));
  findPrevious_->setEnabled(find_.Search().CanFindPrevious());
}

void CFindReplaceDlg::OnFindNext() {
  // The list is rebuilt only if the history's size changed during the search.
  const std::size_t entries = find_.History().Entries().size();
  find_.FindNext();
  if (find_.History().Entries().size() != entries) FillHistory();
  ShowState();
  // Writes the search's own text back to the box without counting it as typed text.
  filling_ = true;
  findBox_->setEditText(QString::fromStdString(find_.Search().SearchText()));
  filling_ = false;
}

void CFindReplaceDlg::OnFindPrevious() {
  find_.FindPrevious();
  ShowState();
}

// Accepting steps to the next match and does not call the base class, so the dialog stays open.
void CFindReplaceDlg::accept() { OnFindNext(); }

// The dialog refers to history_, so it must go while the host's members still exist; deleting null
// is harmless.
FindInColumnsHost::~FindInColumnsHost() { delete dialog_; }

void FindInColumnsHost::OpenFindInColumns(CViewBarchart& view) {
  if (dialog_ == nullptr) {
    dialog_ = new CFindReplaceDlg(history_, parent_);
    QObject::connect(dialog_, &QObject::destroyed, [this] { dialog_ = nullptr; });
    dialog_->show();
    // Placed only when newly made, so a dialog the user has moved stays put. Parent centre 500 and
    // dialog centre 200 give a left edge of 300.
    if (parent_ != nullptr) {
      const QRect area = parent_->geometry();
      dialog_->move(area.center() - dialog_->rect().center());
    }
  }
  dialog_->SetView(view);
}

}  // namespace quel
