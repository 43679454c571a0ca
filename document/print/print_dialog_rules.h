#pragma once
// What the Print dialog decides without its window: the printer line, which
// field is out of range, the numbers typed into the fields, and whether the
// printer knows the page's paper.
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class CPageSetup;
struct PrintOptions;

// The port of a printer that prints into files.
inline constexpr std::string_view kFilePrinterPort = "FILE:";

// Fields of the Print dialog in the order they are checked.
enum class PrintField { None, From, To, Copies };

// "name  on  port", the port "FILE:" while printing to a file; without a
// printer name (or with the "no default" name) "No default Printer".
std::string PrintDialogPrinterLine(const std::string& device, const std::string& port, bool printToFile);
// One printer as the printer lists show it: "name  on  port".
std::string PrinterListLine(const std::string& device, const std::string& port);
// Print To File is offered unless the printer prints into files anyway.
bool PrintToFileAvailable(const std::string& port);
// The first of from, to and copies that is below 1, else None.
PrintField FirstFieldOutOfRange(const PrintOptions& options);
// The leading digits of a field's text as a number; 0 when there are none.
int LeadingNumber(std::string_view text);
// "Current View (kind) Page Setup"; empty parentheses for no kind.
std::string PageSetupDialogCaption(const CPageSetup& setup);
// Whether the paper is among the printer's; a printer that reports no
// papers lacks every paper.
bool PrinterHasPaper(const std::vector<int>& papers, int paper);

}  // namespace quel
