/*
 * Builds two modal-style windows over CPCFDlg: one edits the discount settings, the other shows
 * earned-value measures as a read-only table. The discount dialog reads its starting texts from
 * the model once and hands the rate and period back when OK is pressed, so the model decides
 * whether it may close. The earned-value dialog takes its rows once, while it is constructed, and
 * later copies from the table itself. The model of the first and the clipboard of the second are
 * held by reference and must outlive the dialog.
 */
#include "outputs/cashflow/ui/pcf_measure_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/app/clipboard_port.h"
#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "document/cashflow/period_types.h"
#include "outputs/cashflow/pcf_dlg.h"
#include "outputs/cashflow/pcf_earned_value.h"
#include "outputs/string_ids.h"

namespace quel {

namespace {

// The period types of the discount list's entries, in its order.
constexpr int kPcfDiscountListTypes[] = {kPeriodTypeDay,   kPeriodTypeWeek,    kPeriodTypeFourWeeks,
                                         kPeriodTypeMonth, kPeriodTypeQuarter, kPeriodTypeYear};

}  // namespace

PcfDiscountDialog::PcfDiscountDialog(CPCFDlg& model, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(QStringLiteral("Discount Settings"));
  const CPCFDlg::DiscountTexts texts = model_.GetDiscountTexts();
  // Kept because the list may have no entry for this type; Period() falls back on it.
  givenPeriod_ = texts.period;
  rate_ = new QLineEdit(QString::fromStdString(texts.rate), this);
  period_ = new QComboBox(this);
  StringArray names;
  LoadStringList(names, kStrDiscountPeriodNames);
  int selected = -1;
  // Names and types are paired by position, so the string list must keep the order of
  // kPcfDiscountListTypes; the shorter of the two ends the loop. The type travels as item data: a
  // month passed in selects index 3.
  for (std::size_t i = 0; i < std::size(kPcfDiscountListTypes) && i < names.size(); ++i) {
    period_->addItem(QString::fromStdString(names[i]), kPcfDiscountListTypes[i]);
    if (kPcfDiscountListTypes[i] == texts.period) selected = static_cast<int>(i);
  }
  // A period the list does not offer (12 weeks, hour, custom) selects none.
  period_->setCurrentIndex(selected);
  from_ = new QLineEdit(QString::fromStdString(texts.from), this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Yearly Discount &Rate"), rate_);
  form->addRow(QStringLiteral("Discount &period"), period_);
  form->addRow(QStringLiteral("Discount &from"), from_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &PcfDiscountDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

// With the third entry chosen the index is 2 and the result is kPeriodTypeFourWeeks. With index -1
// the type passed in comes back unchanged, so OK does not replace a period the list cannot show.
int PcfDiscountDialog::Period() const {
  return period_->currentIndex() < 0 ? givenPeriod_ : period_->currentData().toInt();
}

void PcfDiscountDialog::accept() {
  // On refusal the base accept() is not called, so the dialog stays open with the typed texts
  // intact.
  if (model_.ConfirmDiscountSettings(Period(), rate_->text().toStdString())) QDialog::accept();
}

PcfEarnedValueDialog::PcfEarnedValueDialog(CPCFDlg& model, ClipboardPort& clipboard, QWidget* parent)
    : QDialog(parent), clipboard_(clipboard) {
  setWindowTitle(QStringLiteral("Earned Value"));
  const std::vector<PcfMeasureRow> rows =
      PcfEarnedValueRows(model.EarnedValue(), model.ScheduleSlippageDays(), model.Plan());
  // The first row holds the two column headings, so there must be at least one row; 11 rows give a
  // table of 10.
  table_ = new QTableWidget(static_cast<int>(rows.size()) - 1, 2, this);
  table_->verticalHeader()->hide();
  table_->setHorizontalHeaderLabels(
      {QString::fromStdString(rows.front().label), QString::fromStdString(rows.front().value)});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setStyleSheet(QStringLiteral("QTableWidget { background: white; }"));
  for (std::size_t r = 1; r < rows.size(); ++r) {
    auto* label = new QTableWidgetItem(QString::fromStdString(rows[r].label));
    if (!rows[r].tip.empty()) label->setToolTip(QString::fromStdString(rows[r].tip));
    auto* value = new QTableWidgetItem(QString::fromStdString(rows[r].value));
    value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QTableWidgetItem* cell : {label, value}) cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // Source row r lands in table row r - 1 because of the heading row. The table takes ownership
    // of both items.
    table_->setItem(static_cast<int>(r) - 1, 0, label);
    table_->setItem(static_cast<int>(r) - 1, 1, value);
  }
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table_->setWordWrap(false);
  table_->resizeColumnsToContents();
  // Every row shows without scrolling.
  const int rowsHeight = table_->verticalHeader()->defaultSectionSize() * table_->rowCount();
  // The width allows for two columns as wide as the first, plus 40: a first column of 150 pixels
  // gives at least 340.
  table_->setMinimumSize(2 * table_->columnWidth(0) + 40,
                         rowsHeight + table_->horizontalHeader()->sizeHint().height() + 2 * table_->frameWidth() + 4);
  copy_ = new QPushButton(QStringLiteral("Copy Data"), this);
  // Push buttons in a QDialog are auto-default, so Enter could otherwise trigger the copy instead
  // of OK.
  copy_->setAutoDefault(false);
  connect(copy_, &QPushButton::clicked, this, [this] { OnCopyData(); });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // The action role emits neither accepted nor rejected, so copying leaves the dialog open.
  buttons->addButton(copy_, QDialogButtonBox::ActionRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addWidget(buttons);
}

// Rebuilds the row list from what the table shows, headings first as in the constructor, and
// leaves the tips empty. A cell without an item counts as empty text.
void PcfEarnedValueDialog::OnCopyData() {
  std::vector<PcfMeasureRow> rows;
  const auto text = [this](int row, int column) {
    const QTableWidgetItem* cell = table_->item(row, column);
    return cell != nullptr ? cell->text().toStdString() : std::string();
  };
  rows.push_back({table_->horizontalHeaderItem(0)->text().toStdString(),
                  table_->horizontalHeaderItem(1)->text().toStdString(), {}});
  for (int row = 0; row < table_->rowCount(); ++row) rows.push_back({text(row, 0), text(row, 1), {}});
  clipboard_.SetText(PcfEarnedValueCopyText(rows));
}

}  // namespace quel
