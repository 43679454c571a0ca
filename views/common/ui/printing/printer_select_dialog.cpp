/*
 * Lists the printers it was given and writes a choice straight into the caller's name and port
 * strings, which it holds by reference and which must outlive it. The Select button and a double
 * click both go through SelectCurrentRow, and the dialog stays open afterwards.
 */
#include "views/common/ui/printing/printer_select_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "core/resource_strings.h"
#include "document/print/print_dialog_rules.h"
#include "exchange/string_ids.h"
#include "views/string_ids.h"

namespace quel {

CPrinterSelect::CPrinterSelect(std::vector<PrinterChoice> printers, std::string& currentName,
                               std::string& currentPort, QWidget* parent)
    : QDialog(parent), printers_(std::move(printers)), currentName_(currentName), currentPort_(currentPort) {
  setWindowTitle(QStringLiteral("Printer"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Current printer:"), this));
  selected_ = new QLabel(QString::fromStdString(PrinterListLine(currentName_, currentPort_)), this);
  layout->addWidget(selected_);
  layout->addWidget(new QLabel(QStringLiteral("&Installed printers:"), this));
  list_ = new QListWidget(this);
  for (const PrinterChoice& printer : printers_) {
    list_->addItem(QString::fromStdString(PrinterListLine(printer.name, printer.port)));
    // Name and port must both match, since one name can appear on two ports. The row just added is
    // the last, hence count minus one.
    if (printer.name == currentName_ && printer.port == currentPort_) list_->setCurrentRow(list_->count() - 1);
  }
  layout->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  select_ = new QPushButton(QStringLiteral("&Select Printer"), this);
  close_ = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addStretch(1);
  buttons->addWidget(select_);
  buttons->addWidget(close_);
  layout->addLayout(buttons);
  connect(select_, &QPushButton::clicked, this, &CPrinterSelect::SelectCurrentRow);
  connect(list_, &QListWidget::itemDoubleClicked, this, &CPrinterSelect::SelectCurrentRow);
  // Accepts under either caption, so the dialog's result does not tell whether a printer was
  // chosen; the two strings do.
  connect(close_, &QPushButton::clicked, this, &CPrinterSelect::accept);
}

void CPrinterSelect::SelectCurrentRow() {
  const int row = list_->currentRow();
  // The row is -1 when the list has no current item. Rows were added in the order of printers_, so
  // a row indexes both.
  if (row < 0 || row >= static_cast<int>(printers_.size())) return;
  const PrinterChoice& chosen = printers_[static_cast<std::size_t>(row)];
  // Choosing the current printer again changes nothing, so the button keeps reading Cancel.
  if (chosen.name == currentName_ && chosen.port == currentPort_) return;
  currentName_ = chosen.name;
  currentPort_ = chosen.port;
  selected_->setText(list_->item(row)->text());
  close_->setText(QString::fromStdString(LoadResString(kStrCloseButton)));
}

}  // namespace quel
