#include "platform/ui/qt_printer_port.h"

#include <QPageSize>
#include <QPrinterInfo>

#include "platform/ui/qt_chart_canvas.h"

namespace quel {
QtPrinterPort::QtPrinterPort(QPrinter& printer) : printer_(printer) {}

QtPrinterPort::QtPrinterPort(std::unique_ptr<QPrinter> printer) : owned_(std::move(printer)), printer_(*owned_) {}

QtPrinterPort::~QtPrinterPort() {
  if (painter_) Abort();
}

bool QtPrinterPort::BeginDocument(const std::string& title) {
  if (painter_) {
    lastError_ = "A print job is already running";
    return false;
  }
  printer_.setDocName(QString::fromStdString(title));
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(&printer_)) {
    painter_.reset();
    lastError_ = "The printer \"" + PrinterName() + "\" cannot be opened";
    return false;
  }
  canvas_ = std::make_unique<QtChartCanvas>(*painter_);
  canvas_->SetDeviceResolution(printer_.resolution());
  lastError_.clear();
  return true;
}

bool QtPrinterPort::NewPage() {
  if (!painter_) return false;
  // A page starts with a fresh canvas state.
  canvas_.reset();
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
  const bool ended = painter_->end();
  painter_.reset();
  if (!ended) lastError_ = "The printer \"" + PrinterName() + "\" could not finish the document";
  return ended;
}

void QtPrinterPort::Abort() {
  if (!painter_) return;
  canvas_.reset();
  printer_.abort();
  painter_->end();
  painter_.reset();
}

ChartCanvas* QtPrinterPort::PageCanvas() { return canvas_.get(); }

PrinterPage QtPrinterPort::Page() const {
  const QRect paper = printer_.paperRect(QPrinter::DevicePixel).toRect();
  const QRect page = printer_.pageRect(QPrinter::DevicePixel).toRect();
  return {paper.width(), paper.height(), page.left(), page.top(), page.width(), page.height(), printer_.resolution()};
}

std::string QtPrinterPort::PrinterName() const {
  if (printer_.outputFormat() == QPrinter::PdfFormat) return printer_.outputFileName().toStdString();
  return printer_.printerName().toStdString();
}

std::unique_ptr<QtPrinterPort> MakePdfPrinter(const std::filesystem::path& file, int dotsPerInch) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString(file.string()));
  printer->setResolution(dotsPerInch);
  printer->setPageSize(QPageSize(QPageSize::A4));
  return std::make_unique<QtPrinterPort>(std::move(printer));
}

std::unique_ptr<QtPrinterPort> MakeDefaultPrinterPort() {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return nullptr;
  return std::make_unique<QtPrinterPort>(std::make_unique<QPrinter>(info, QPrinter::HighResolution));
}

}  // namespace quel
