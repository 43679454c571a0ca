/*
 * Edits the caller's PrintOptions in place: radio buttons, check box and number fields write into
 * it as they change, and Cancel does not roll that back. Print, Page Setup and Preview first pass
 * through Validate, then close the dialog with a print flow step as its result code. The host
 * answers for the current printer, its papers and the output file. FillPrinterLine has to run
 * after anything that changes the printer or the Print To File box.
 */
#include "views/common/ui/printing/quel_print_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "document/print/page_setup.h"
#include "document/print/print_dialog_rules.h"
#include "document/print/print_flow.h"
#include "document/print/print_options.h"
#include "document/string_ids.h"

namespace quel {

namespace {

// Nine digits reach at most 999999999, which fits a 32-bit int; a tenth could pass its maximum of
// 2147483647.
constexpr int kMaxFieldDigits = 9;

QLineEdit* NumberEdit(int value, QWidget* parent) {
  auto* edit = new QLineEdit(QString::number(value), parent);
  edit->setMaxLength(kMaxFieldDigits);
  return edit;
}

}  // namespace

CQuelPrintDlg::CQuelPrintDlg(PrintOptions& options, const CPageSetup& setup, IPrintDialogHost& host,
                             IPrompt& prompt, QWidget* parent)
    : QDialog(parent), options_(options), setup_(setup), host_(host), prompt_(prompt) {
  setWindowTitle(QStringLiteral("Print"));
  auto* layout = new QVBoxLayout(this);

  auto* printerBox = new QGroupBox(QStringLiteral("Printer"), this);
  auto* printerLayout = new QHBoxLayout(printerBox);
  printerLine_ = new QLabel(printerBox);
  printToFile_ = new QCheckBox(QStringLiteral("Print To File"), printerBox);
  printToFile_->setChecked(options_.printToFile != 0);
  printerLayout->addWidget(printerLine_, 1);
  printerLayout->addWidget(printToFile_);
  layout->addWidget(printerBox);

  auto* rangeBox = new QGroupBox(QStringLiteral("Print Range"), this);
  auto* rangeLayout = new QGridLayout(rangeBox);
  all_ = new QRadioButton(QStringLiteral("&All"), rangeBox);
  range_ = new QRadioButton(QStringLiteral("Pages &From"), rangeBox);
  from_ = NumberEdit(options_.fromPage, rangeBox);
  to_ = NumberEdit(options_.toPage, rangeBox);
  copies_ = NumberEdit(options_.copies, this);
  rangeLayout->addWidget(all_, 0, 0, 1, 4);
  rangeLayout->addWidget(range_, 1, 0);
  rangeLayout->addWidget(from_, 1, 1);
  auto* toLabel = new QLabel(QStringLiteral("&To:"), rangeBox);
  toLabel->setBuddy(to_);
  rangeLayout->addWidget(toLabel, 1, 2);
  rangeLayout->addWidget(to_, 1, 3);
  layout->addWidget(rangeBox);
  (options_.rangeKind == PrintOptions::kPageRange ? range_ : all_)->setChecked(true);

  auto* copiesRow = new QHBoxLayout;
  auto* copiesLabel = new QLabel(QStringLiteral("&Copies:"), this);
  copiesLabel->setBuddy(copies_);
  copiesRow->addWidget(copiesLabel);
  copiesRow->addWidget(copies_);
  copiesRow->addStretch(1);
  layout->addLayout(copiesRow);

  auto* buttons = new QDialogButtonBox(this);
  print_ = buttons->addButton(QStringLiteral("Print"), QDialogButtonBox::AcceptRole);
  print_->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel);
  // Buttons with the action role trigger neither accepted nor rejected of the button box, so this
  // one and the next two get their own clicked connections below.
  printer_ = buttons->addButton(QStringLiteral("Pr&inter..."), QDialogButtonBox::ActionRole);
  pageSetup_ = buttons->addButton(QStringLiteral("Page Set&up..."), QDialogButtonBox::ActionRole);
  preview_ = buttons->addButton(QStringLiteral("Previe&w..."), QDialogButtonBox::ActionRole);
  help_ = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &CQuelPrintDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CQuelPrintDlg::reject);
  // Connected after the initial setChecked, so opening the dialog writes nothing to the options. A
  // switch toggles both radio buttons, and only the one going on stores its kind.
  connect(all_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) options_.rangeKind = PrintOptions::kAllPages;
  });
  connect(range_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) options_.rangeKind = PrintOptions::kPageRange;
  });
  // editingFinished comes on Enter or when the focus leaves, so an option is not rewritten with
  // every key.
  connect(from_, &QLineEdit::editingFinished, this, [this] { StoreField(from_, options_.fromPage); });
  connect(to_, &QLineEdit::editingFinished, this, [this] { StoreField(to_, options_.toPage); });
  connect(copies_, &QLineEdit::editingFinished, this, [this] { StoreField(copies_, options_.copies); });
  from_->installEventFilter(this);
  to_->installEventFilter(this);
  connect(printToFile_, &QCheckBox::toggled, this, [this](bool on) {
    options_.printToFile = on ? 1 : 0;
    FillPrinterLine();
  });
  connect(printer_, &QPushButton::clicked, this, [this] {
    host_.SelectPrinter(this);
    // The Printer dialog may have changed the port, and with it whether Print To File is
    // available.
    FillPrinterLine();
  });
  connect(pageSetup_, &QPushButton::clicked, this, [this] { EndWithStep(kPrintFlowPageSetupDialog); });
  connect(preview_, &QPushButton::clicked, this, [this] { EndWithStep(kPrintFlowPreview); });
  connect(help_, &QPushButton::clicked, this, [this] { host_.ShowHelp("dlgf_Print.html"); });
  FillPrinterLine();
}

CQuelPrintDlg::~CQuelPrintDlg() {
  // The fields outlive this object by a moment: a field destroyed with the
  // focus ends its editing, and that must not call into a dialog that is gone.
  for (QLineEdit* edit : {from_, to_, copies_}) {
    edit->disconnect(this);
    edit->removeEventFilter(this);
  }
}

bool CQuelPrintDlg::eventFilter(QObject* watched, QEvent* event) {
  // Typing a page number means printing a range.
  if (event->type() == QEvent::FocusIn && (watched == from_ || watched == to_)) range_->setChecked(true);
  // The event is passed on, so the field still takes the focus normally; the filter only adds the
  // switch to a page range.
  return QDialog::eventFilter(watched, event);
}

void CQuelPrintDlg::FillPrinterLine() {
  const std::string port = host_.PrinterPort();
  // The box keeps its check mark while it is disabled, so the mark alone does not mean printing to
  // a file; the port must allow it too.
  const bool toFile = PrintToFileAvailable(port) && printToFile_->isChecked();
  printerLine_->setText(QString::fromStdString(PrintDialogPrinterLine(host_.PrinterName(), port, toFile)));
  printToFile_->setEnabled(PrintToFileAvailable(port));
}

void CQuelPrintDlg::StoreField(QLineEdit* edit, int& value) {
  value = LeadingNumber(edit->text().toStdString());
  edit->setText(QString::number(value));
}

void CQuelPrintDlg::StoreFields() {
  StoreField(from_, options_.fromPage);
  StoreField(to_, options_.toPage);
  StoreField(copies_, options_.copies);
}

// Reads all three fields again before checking, so a number still being edited counts. The user
// sees one message at a time, for the first field found out of range.
bool CQuelPrintDlg::Validate() {
  StoreFields();
  QLineEdit* field = nullptr;
  switch (FirstFieldOutOfRange(options_)) {
    case PrintField::From: field = from_; break;
    case PrintField::To: field = to_; break;
    case PrintField::Copies: field = copies_; break;
    // Leaving here when nothing is wrong is what guarantees that field is set by the time it is
    // focused below.
    case PrintField::None: return true;
  }
  PromptRequest request;
  request.text = LoadResString(kStrValueOutOfRange);
  request.caption = LoadResString(kStrProductName);
  request.icon = PromptIcon::Warning;
  prompt_.Ask(request);
  // Focusing From or To also runs eventFilter, which selects the page range button.
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
  return false;
}

void CQuelPrintDlg::EndWithStep(int step) {
  // When a field is out of range the dialog stays open and the step is dropped.
  if (Validate()) done(step);
}

// Runs the checks in order: fields, paper, output file. Each can stop the print before the dialog
// closes with kPrintFlowOk.
void CQuelPrintDlg::accept() {
  if (!Validate()) return;
  if (!PrinterHasPaper(host_.PrinterPapers().Codes(), setup_.paperSize)) {
    PromptRequest request;
    request.text = LoadResString(kStrPrinterLacksPaper);
    request.caption = LoadResString(kStrProductName);
    request.buttons = PromptButtons::OkCancel;
    request.icon = PromptIcon::Warning;
    if (prompt_.Ask(request).result != PromptResult::Ok) {
      // Declining to print without the paper leads on to Page Setup, where the paper can be
      // changed, not back to this dialog.
      done(kPrintFlowPageSetupDialog);
      return;
    }
  }
  if (PrintToFileAvailable(host_.PrinterPort()) && printToFile_->isChecked()) {
    std::string path;
    // Cancelling the file question leaves the dialog open, and as the path is held in a local, the
    // outputFile option keeps its old value.
    if (!host_.AskOutputFile(this, path)) return;
    options_.outputFile = path;
  }
  // Calls done with the flow step, since QDialog::accept would return its own Accepted code to the
  // caller.
  done(kPrintFlowOk);
}

}  // namespace quel
