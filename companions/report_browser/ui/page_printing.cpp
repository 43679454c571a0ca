/*
 * Lays a page's HTML out in a text document of its own, apart from any page view, and picks the
 * printer that takes it.
 */
#include "companions/report_browser/ui/page_printing.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>

#include "platform/ui/qt_printer_port.h"

namespace quel::reportbrowser {

void PrintPageHtml(const std::string& html, const std::filesystem::path& baseFolder, QPrinter& printer) {
  QTextDocument document;
  // The closing slash makes the folder itself the base; without it relative image names would
  // resolve against the folder's parent.
  if (!baseFolder.empty()) document.setBaseUrl(QUrl::fromLocalFile(QString::fromStdString(baseFolder.string() + "/")));
  document.setHtml(QString::fromStdString(html));
  document.print(&printer);
}

std::unique_ptr<QPrinter> ChoosePagePrinter(QWidget* parent) {
  std::string name;
  std::string port;
  if (LookUpDefaultPrinter(name, port)) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The dialog works on this very printer, so the user's choices travel back in the object
    // returned.
    QPrintDialog dialog(printer.get(), parent);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return printer;
  }
  std::string file;
  if (!AskPdfOutputFile(parent, file)) return nullptr;
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString(file));
  return printer;
}

}  // namespace quel::reportbrowser
