#pragma once
// The printer port on a QPrinter, and the PDF printer the tests print to.
#include <QPainter>
#include <QPrinter>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>

#include "core/app/printer_port.h"

namespace quel {

class QtChartCanvas;

class QtPrinterPort : public PrinterPort {
 public:
  // Prints on `printer`, which must outlive the port.
  explicit QtPrinterPort(QPrinter& printer);
  // Prints on a printer of its own. With `finalFile`, the printer writes a
  // file beside it that takes its place only when the document is complete.
  explicit QtPrinterPort(std::unique_ptr<QPrinter> printer, std::filesystem::path finalFile = {});
  ~QtPrinterPort() override;

  bool TakeCopies(int copies) override;
  bool BeginDocument(const std::string& title) override;
  bool NewPage() override;
  bool EndDocument() override;
  void Abort() override;
  ChartCanvas* PageCanvas() override;
  PrinterPage Page() const override;
  std::string PrinterName() const override;
  const std::string& LastError() const override { return lastError_; }

 private:
  void DiscardPartialFile();

  std::unique_ptr<QPrinter> owned_;
  QPrinter& printer_;
  std::filesystem::path finalFile_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<QtChartCanvas> canvas_;
  std::string lastError_;
};

// A printer that writes a PDF file: A4 at `dotsPerInch`, upright or
// landscape. An earlier file of that name stays until the new document is
// complete.
std::unique_ptr<QtPrinterPort> MakePdfPrinter(const std::filesystem::path& file, int dotsPerInch = 600,
                                              bool landscape = false);

// A port on the system's default printer; none when the machine has no
// printer.
std::unique_ptr<QtPrinterPort> MakeDefaultPrinterPort();

// The system's default printer's name and its location (the port the
// program shows); false when the machine has none.
bool LookUpDefaultPrinter(std::string& name, std::string& port);

// The program's own printer on a machine without one: "PDF" on port "FILE:".
inline constexpr const char* kPdfPrinterName = "PDF";
inline constexpr const char* kPdfPrinterPort = "FILE:";
// The default printer's name and port, or the PDF printer's; always true.
bool LookUpProgramPrinter(std::string& name, std::string& port);
// Asks where the PDF printer writes its document; false when cancelled.
bool AskPdfOutputFile(QWidget* parent, std::string& file);
// The default printer, or the PDF printer on the file the user chooses;
// none when the user chose no file.
std::unique_ptr<QtPrinterPort> OpenProgramPrinterPort(QWidget* parent, bool landscape);

}  // namespace quel
