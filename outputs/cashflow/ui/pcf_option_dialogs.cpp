/*
 * Three small dialogs that only collect choices: the caller passes the present values to the
 * constructor and reads the result from the accessors after the dialog closes. None of them writes
 * to the model, so Cancel needs no undoing. All share one OK/Cancel row, wired to the plain accept
 * and reject of QDialog. Only the axis dialog has controls that depend on each other.
 */
#include "outputs/cashflow/ui/pcf_option_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace quel {

namespace {

// The dialog owns the returned box as its parent, but the caller still has to put it into a
// layout.
QDialogButtonBox* OkCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace

// The range is copied, so its values remain available for refilling a text after the caller's
// object is gone. Both date functions may be empty; the code checks before calling them.
PcfAxisRangeDialog::PcfAxisRangeDialog(const CPCFDlg::AxisRange& range, std::function<std::string(int)> formatDate,
                                       std::function<int(std::string_view)> parseDate, QWidget* parent)
    : QDialog(parent), range_(range), formatDate_(std::move(formatDate)), parseDate_(std::move(parseDate)) {
  setWindowTitle(QStringLiteral("Axis Range"));
  auto* grid = new QGridLayout;
  startOn_ = new QCheckBox(this);
  finishOn_ = new QCheckBox(this);
  start_ = new QLineEdit(this);
  finish_ = new QLineEdit(this);
  grid->addWidget(startOn_, 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Start at:"), this), 0, 1);
  grid->addWidget(start_, 0, 2);
  grid->addWidget(finishOn_, 1, 0);
  grid->addWidget(new QLabel(QStringLiteral("Finish at:"), this), 1, 1);
  grid->addWidget(finish_, 1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(OkCancel(this));
  // The ticks are set before the signals are connected, so the first update runs once, from the
  // explicit call below, with both boxes already in their final state.
  startOn_->setChecked(range.customStart);
  finishOn_->setChecked(range.customFinish);
  connect(startOn_, &QCheckBox::toggled, this, [this] { UpdateControls(); });
  connect(finishOn_, &QCheckBox::toggled, this, [this] { UpdateControls(); });
  UpdateControls();
}

void PcfAxisRangeDialog::UpdateControls() {
  const auto follow = [this](QCheckBox* on, QLineEdit* text, double value) {
    // Only an empty text is filled, so a typed date survives unticking and ticking again. If the
    // user clears the text, the next toggle of either box brings back the original value while
    // this one is ticked.
    if (on->isChecked() && text->text().isEmpty() && formatDate_) {
      // A whole plan date; the date 0 shows nothing.
      const int date = static_cast<int>(std::trunc(value));
      text->setText(date == 0 ? QString() : QString::fromStdString(formatDate_(date)));
    }
    text->setEnabled(on->isChecked());
  };
  follow(startOn_, start_, range_.start);
  follow(finishOn_, finish_, range_.finish);
}

CPCFDlg::AxisRange PcfAxisRangeDialog::Range() const {
  CPCFDlg::AxisRange range;
  range.customStart = startOn_->isChecked();
  range.customFinish = finishOn_->isChecked();
  // Surrounding blanks are trimmed before parsing; without a parse function both dates are 0. The
  // ticks are returned separately, so the caller must look at them to know whether a date applies.
  const auto parse = [this](const QLineEdit* text) {
    return parseDate_ ? parseDate_(text->text().trimmed().toStdString()) : 0;
  };
  range.start = parse(start_);
  range.finish = parse(finish_);
  return range;
}

PcfFormatGraphDialog::PcfFormatGraphDialog(bool showInReverse, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Format Graph"));
  auto* group = new QGroupBox(QStringLiteral("Percentiles"), this);
  auto* inner = new QVBoxLayout(group);
  reverse_ = new QCheckBox(QStringLiteral("Display percentiles in reverse"), group);
  reverse_->setChecked(showInReverse);
  auto* note = new QLabel(
      QStringLiteral("Note: This option should normally be selected when looking at revenue as opposed to cost."),
      group);
  note->setWordWrap(true);
  inner->addWidget(reverse_);
  inner->addWidget(note);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(OkCancel(this));
}

PcfDifferenceDialog::PcfDifferenceDialog(const std::vector<std::string>& choices, const std::string& first,
                                         const std::string& second, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Difference Settings"));
  first_ = new QComboBox(this);
  second_ = new QComboBox(this);
  for (QComboBox* list : {first_, second_}) {
    for (const std::string& choice : choices) list->addItem(QString::fromStdString(choice));
    // Adding to an empty combo box selects its first item, so the choice is cleared before the
    // given names are looked up.
    list->setCurrentIndex(-1);
  }
  // findText gives -1 for a name not in the list, which leaves that list without a choice; with
  // duplicate names the first match is selected.
  first_->setCurrentIndex(first_->findText(QString::fromStdString(first)));
  second_->setCurrentIndex(second_->findText(QString::fromStdString(second)));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Show difference between:"), this));
  layout->addWidget(first_);
  layout->addWidget(new QLabel(QStringLiteral("and"), this));
  layout->addWidget(second_);
  layout->addWidget(OkCancel(this));
}

// Tests the index so that a list without a choice gives an empty name, which the caller can tell
// apart from a real entry as long as no choice is itself empty.
std::string PcfDifferenceDialog::First() const {
  return first_->currentIndex() < 0 ? std::string() : first_->currentText().toStdString();
}

std::string PcfDifferenceDialog::Second() const {
  return second_->currentIndex() < 0 ? std::string() : second_->currentText().toStdString();
}

}  // namespace quel
