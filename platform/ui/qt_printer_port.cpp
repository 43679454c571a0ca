/*
 * Runs a print job on a QPrinter, with one painter for the document and a new canvas for each
 * page. A set painter_ is the mark of a running job: BeginDocument sets it, EndDocument and Abort
 * clear it. The canvas draws through the painter by reference, so it is destroyed first wherever a
 * job ends. A PDF job writes to a partial file, which EndDocument renames to the final name and a
 * failed or aborted job removes. The functions at the end pick the default printer or ask the user
 * for a PDF file.
 */
#include "platform/ui/qt_printer_port.h"

#include <QFileDialog>
#include <QPageSize>
#include <QPrinterInfo>

#include <unistd.h>

#include <atomic>
#include <string>
#include <system_error>

#include "platform/ui/qt_chart_canvas.h"

namespace quel {
// The caller keeps this printer and must let it outlive the port. finalFile_ stays empty, so no
// file is renamed or removed.
QtPrinterPort::QtPrinterPort(QPrinter& printer) : printer_(printer) {}

// printer_ refers to what owned_ holds, and members are initialised in the order of their
// declaration, so owned_ must be declared before printer_.
QtPrinterPort::QtPrinterPort(std::unique_ptr<QPrinter> printer, std::filesystem::path finalFile)
    : owned_(std::move(printer)), printer_(*owned_), finalFile_(std::move(finalFile)) {}

void QtPrinterPort::DiscardPartialFile() {
  if (finalFile_.empty()) return;
  std::error_code ignored;
  // The error is dropped on purpose, as the file may never have been created.
  std::filesystem::remove(printer_.outputFileName().toStdString(), ignored);
}

QtPrinterPort::~QtPrinterPort() {
  // A job still running when the port goes is aborted, so its partial file does not stay behind.
  if (painter_) Abort();
}

bool QtPrinterPort::TakeCopies(int copies) {
  // A file printer writes one document; a system printer whose driver
  // makes copies gets the count.
  if (copies <= 1 || printer_.outputFormat() != QPrinter::NativeFormat || !printer_.supportsMultipleCopies())
    return false;
  printer_.setCopyCount(copies);
  // The count is read back, so the answer is true only if the printer kept it.
  return printer_.copyCount() == copies;
}

bool QtPrinterPort::BeginDocument(const std::string& title) {
  if (painter_) {
    lastError_ = "A print job is already running";
    return false;
  }
  printer_.setDocName(QString::fromStdString(title));
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(&printer_)) {
    // Without this reset the failed job would count as running and the next BeginDocument would be
    // refused.
    painter_.reset();
    lastError_ = "The printer \"" + PrinterName() + "\" cannot be opened";
    return false;
  }
  canvas_ = std::make_unique<QtChartCanvas>(*painter_);
  canvas_->SetDeviceResolution(printer_.resolution());
  lastError_.clear();
  return true;
}

// Starting the painter already opened the first page, so this is for the second page onwards.
bool QtPrinterPort::NewPage() {
  if (!painter_) return false;
  // A page starts with a fresh canvas state.
  canvas_.reset();
  // On failure the job stays open without a canvas; EndDocument or Abort must still close it.
  if (!printer_.newPage()) {
    lastError_ = "The printer \"" + PrinterName() + "\" cannot begin a new page";
    return false;
  }
  canvas_ = std::make_unique<QtChartCanvas>(*painter_);
  canvas_->SetDeviceResolution(printer_.resolution());
  return true;
}

bool QtPrinterPort::EndDocument() {
  if (!painter_) return false;
  canvas_.reset();
  // The painter must end before the rename below, since only then is the document written out in
  // full.
  const bool ended = painter_->end();
  painter_.reset();
  if (!ended) {
    lastError_ = "The printer \"" + PrinterName() + "\" could not finish the document";
    DiscardPartialFile();
    return false;
  }
  if (!finalFile_.empty()) {
    std::error_code error;
    // The rename replaces an existing file of that name only now, so an earlier document stays
    // whole until the new one is complete.
    std::filesystem::rename(printer_.outputFileName().toStdString(), finalFile_, error);
    if (error) {
      lastError_ = "The file \"" + finalFile_.string() + "\" could not be written: " + error.message();
      DiscardPartialFile();
      return false;
    }
  }
  return true;
}

void QtPrinterPort::Abort() {
  if (!painter_) return;
  canvas_.reset();
  // The abort comes before the painter's end(), after which there would be no run left to abort.
  printer_.abort();
  painter_->end();
  painter_.reset();
  DiscardPartialFile();
}

// Null outside a job and after a failed NewPage. Each new page has another canvas, so a pointer
// from the page before must not be kept.
ChartCanvas* QtPrinterPort::PageCanvas() { return canvas_.get(); }

// All lengths are in device pixels, and the last value is the resolution that relates them to
// inches.
PrinterPage QtPrinterPort::Page() const {
  const QRect paper = printer_.paperRect(QPrinter::DevicePixel).toRect();
  const QRect page = printer_.pageRect(QPrinter::DevicePixel).toRect();
  return {paper.width(), paper.height(), page.left(), page.top(), page.width(), page.height(), printer_.resolution()};
}

std::string QtPrinterPort::PrinterName() const {
  // The final name comes first, so that messages name the file asked for and not the partial one.
  if (!finalFile_.empty()) return finalFile_.string();
  if (printer_.outputFormat() == QPrinter::PdfFormat) return printer_.outputFileName().toStdString();
  return printer_.printerName().toStdString();
}

std::unique_ptr<QtPrinterPort> MakePdfPrinter(const std::filesystem::path& file, int dotsPerInch, bool landscape) {
  // The document goes to a file of its own in the same folder first.
  static std::atomic<unsigned> serial{0};
  std::filesystem::path partial = file;
  // "plan.pdf" becomes, say, "plan.pdf.partial-4321-0": the process id keeps two running copies
  // apart, the counter two jobs of one process. The same folder matters, because a rename does not
  // work across file systems.
  partial += ".partial-" + std::to_string(::getpid()) + "-" + std::to_string(serial.fetch_add(1));
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString(partial.string()));
  printer->setResolution(dotsPerInch);
  printer->setPageSize(QPageSize(QPageSize::A4));
  printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  return std::make_unique<QtPrinterPort>(std::move(printer), file);
}

std::unique_ptr<QtPrinterPort> MakeDefaultPrinterPort() {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return nullptr;
  return std::make_unique<QtPrinterPort>(std::make_unique<QPrinter>(info, QPrinter::HighResolution));
}

bool LookUpDefaultPrinter(std::string& name, std::string& port) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return false;
  name = info.printerName().toStdString();
  port = info.location().toStdString();
  return true;
}

bool LookUpProgramPrinter(std::string& name, std::string& port) {
  // A default printer without a name counts as none, and both strings are then overwritten with
  // the PDF printer's. The result is therefore true in either case.
  if (LookUpDefaultPrinter(name, port) && !name.empty()) return true;
  name = kPdfPrinterName;
  port = kPdfPrinterPort;
  return true;
}

bool AskPdfOutputFile(QWidget* parent, std::string& file) {
  const QString chosen = QFileDialog::getSaveFileName(parent, QStringLiteral("Print to File"), QString(),
                                                      QStringLiteral("PDF Files (*.pdf)"));
  if (chosen.isEmpty()) return false;
  file = chosen.toStdString();
  // "plan" becomes "plan.pdf", while a name with any extension is kept as typed.
  if (std::filesystem::path(file).extension().empty()) file += ".pdf";
  return true;
}

// The file is asked for only when there is no default printer, and null means that the user
// cancelled that question.
std::unique_ptr<QtPrinterPort> OpenProgramPrinterPort(QWidget* parent, bool landscape) {
  if (std::unique_ptr<QtPrinterPort> port = MakeDefaultPrinterPort()) return port;
  std::string file;
  if (!AskPdfOutputFile(parent, file)) return nullptr;
  return MakePdfPrinter(file, 600, landscape);
}

}  // namespace quel
