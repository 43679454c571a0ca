#pragma once
// Printing a report page: the print copy laid out as a text document on a
// printer, and the printer the Print command uses (the system's, or the
// program's PDF printer on a file the user chooses).
#include <filesystem>
#include <memory>
#include <string>

class QPrinter;
class QWidget;

namespace quel::reportbrowser {

void PrintPageHtml(const std::string& html, const std::filesystem::path& baseFolder, QPrinter& printer);
// The printer for Print...: the system's after its dialog, or the PDF
// printer; none when the user cancelled.
std::unique_ptr<QPrinter> ChoosePagePrinter(QWidget* parent);

}  // namespace quel::reportbrowser
