#pragma once
// How the engine prints: a document of pages, each drawn on a chart canvas
// in the printer's own pixels. The Qt program puts a QPrinter behind it;
// tests use a PDF printer. With no printer the program's refusal stands.
#include <string>

namespace quel {

class ChartCanvas;

struct PrinterPage {
  // The page and its printable area, in device pixels.
  int width = 0;
  int height = 0;
  int printableLeft = 0;
  int printableTop = 0;
  int printableWidth = 0;
  int printableHeight = 0;
  int dotsPerInch = 0;
};

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;

  // Starts a print job; false (with LastError) when the printer cannot be
  // opened. The first page is begun.
  virtual bool BeginDocument(const std::string& title) = 0;
  // Asked before BeginDocument: whether the printer makes `copies` copies
  // of the job itself (the job then runs once); false when it cannot.
  virtual bool TakeCopies(int /*copies*/) { return false; }
  // Ends the current page and begins the next.
  virtual bool NewPage() = 0;
  // Ends the last page and the job; false when the output failed.
  virtual bool EndDocument() = 0;
  // Gives the job up; nothing is printed.
  virtual void Abort() = 0;
  // The canvas of the current page; null outside a job.
  virtual ChartCanvas* PageCanvas() = 0;
  virtual PrinterPage Page() const = 0;
  virtual std::string PrinterName() const = 0;
  virtual const std::string& LastError() const = 0;
};

}  // namespace quel
