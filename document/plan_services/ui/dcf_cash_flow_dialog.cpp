/*
 * Shows a discounted cash flow as a read-only grid and gives out the same data as a CSV file or as
 * clipboard text. The constructor builds table_ once, and the grid, OnSave() and OnCopy() all use
 * it, so later changes to the plan do not alter its rows. A save prompt and a clipboard may be
 * handed in; without them the plan's file prompt and the application's clipboard are used.
 */
#include "document/plan_services/ui/dcf_cash_flow_dialog.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/app/clipboard_port.h"
#include "core/resource_strings.h"
#include "document/calendars/calendar_files.h"
#include "document/files/file_prompt.h"
#include "document/string_ids.h"
#include "platform/ui/qt_clipboard.h"

namespace quel {

namespace {

// The save prompt's document type of comma-separated values.
constexpr int kDcfCsvDocumentType = 12;
// Least widths in pixels, one for each of the six grid columns.
constexpr int kDcfColumnWidths[] = {35, 75, 120, 120, 120, 120};

}  // namespace

CDCFCashFlow::CDCFCashFlow(CBrenmoDoc& plan, int periodType, int start, double rate, const std::vector<double>& cash,
                           const std::vector<double>& discounted, QWidget* parent, SavePrompt savePrompt,
                           ClipboardPort* clipboard)
    : QDialog(parent), plan_(plan), savePrompt_(std::move(savePrompt)), clipboard_(clipboard) {
  setWindowTitle(QStringLiteral("Project Cash Flow"));
  // Override cursors form a stack, so this needs the matching restore below; a return added
  // between the two would leave the wait cursor on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  table_ = BuildDcfCashFlowTable(plan_, periodType, start, rate, cash, discounted);
  rate_ = new QLabel(QString::fromStdString(table_.rateText), this);
  // One row more than the data: the header views are hidden and the headings stand in grid row 0,
  // so data row i is grid row i + 1.
  grid_ = new QTableWidget(static_cast<int>(table_.rows.size()) + 1, 6, this);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Makes one cell and hands it to the grid, which then owns it.
  const auto put = [this](int row, int column, const std::string& text) {
    auto* cell = new QTableWidgetItem(QString::fromStdString(text));
    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (row == 0 || column == 0) {
      // The heading row and the period column stand as fixed cells.
      cell->setBackground(palette().button());
      QFont font = cell->font();
      font.setBold(row == 0);
      cell->setFont(font);
    }
    grid_->setItem(row, column, cell);
  };
  for (int column = 0; column < 6; ++column) put(0, column, table_.headings[static_cast<std::size_t>(column)]);
  for (std::size_t i = 0; i < table_.rows.size(); ++i) {
    const DcfCashFlowTable::Row& row = table_.rows[i];
    const int r = static_cast<int>(i) + 1;
    put(r, 0, row.number);
    put(r, 1, row.start);
    // Grid columns 2 to 5 take shown[0] to shown[3], after the period's number and start.
    for (int k = 0; k < 4; ++k) put(r, 2 + k, row.shown[static_cast<std::size_t>(k)]);
  }
  // The columns are at least their set widths, and wide enough to read.
  grid_->resizeColumnsToContents();
  // For column 2, with a set width of 120, contents of 90 pixels give 120 and contents of 150 keep
  // 150.
  for (int column = 0; column < 6; ++column)
    grid_->setColumnWidth(column, std::max(grid_->columnWidth(column), kDcfColumnWidths[column]));
  QApplication::restoreOverrideCursor();

  auto* close = new QPushButton(QStringLiteral("Close"), this);
  save_ = new QPushButton(QStringLiteral("&Save..."), this);
  copy_ = new QPushButton(QStringLiteral("&Copy To clipboard"), this);
  close->setDefault(true);
  // An auto-default button becomes the default while it has the focus; with that off, Enter does
  // not start a save or a copy in place of Close.
  for (QPushButton* button : {save_, copy_}) button->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(save_, &QPushButton::clicked, this, [this] { OnSave(); });
  connect(copy_, &QPushButton::clicked, this, [this] { OnCopy(); });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(save_);
  buttons->addWidget(copy_);
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(rate_);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  // Room for all columns plus 60 pixels, but at least 640: columns at their least widths add up to
  // 590, which gives 650.
  resize(std::max(640, grid_->horizontalHeader()->length() + 60), 420);
}

void CDCFCashFlow::OnSave() {
  const std::string path = savePrompt_ ? savePrompt_()
                                       : PromptPlanFile(plan_, kDcfCsvDocumentType, true, "CashFlow",
                                                        LoadResString(kStrDcfSaveCashFlow))
                                             .path;
  // An empty path means that no file was chosen, so it ends without a message.
  if (path.empty()) return;
  std::string error;
  // A file that cannot be written is told; nothing is written then.
  if (!SaveDcfCashFlowCsv(plan_, table_, path, error))
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(error));
}

void CDCFCashFlow::OnCopy() {
  // Only a pointer to a clipboard handed in is kept, so that object must live as long as the
  // dialog.
  ClipboardPort& clipboard = clipboard_ != nullptr ? *clipboard_ : ApplicationClipboard();
  clipboard.SetText(DcfCashFlowClipboardText(plan_, table_));
}

}  // namespace quel
