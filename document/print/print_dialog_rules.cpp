/*
 * Small rules of the Print dialog, kept as functions that hold no state and open no window. They
 * build the printer line and the caption from string resources and check the typed numbers and the
 * paper.
 */
#include "document/print/print_dialog_rules.h"

#include <algorithm>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "document/print/page_setup.h"
#include "document/print/print_options.h"
#include "document/string_ids.h"

namespace quel {

std::string PrinterListLine(const std::string& device, const std::string& port) {
  return Format(LoadResString(kStrPrinterOnPort), device, port);
}

std::string PrintDialogPrinterLine(const std::string& device, const std::string& port, bool printToFile) {
  // Both an empty name and the resource text for no default printer count as no printer, and the
  // port is then ignored.
  if (device.empty() || device == LoadResString(kStrNoDefaultPrinter)) return LoadResString(kStrNoDefaultPrinterLine);
  return PrinterListLine(device, printToFile ? std::string(kFilePrinterPort) : port);
}

bool PrintToFileAvailable(const std::string& port) { return port != kFilePrinterPort; }

// When several fields are out of range the first in this order is reported. An upper limit, or a
// From beyond To, is not checked here.
PrintField FirstFieldOutOfRange(const PrintOptions& options) {
  if (options.fromPage < 1) return PrintField::From;
  if (options.toPage < 1) return PrintField::To;
  if (options.copies < 1) return PrintField::Copies;
  return PrintField::None;
}

// Reads 12a3 as 12, and -5 as 0 because the sign is no digit. The cap of 1,000,000,000 also keeps
// the result within an int.
int LeadingNumber(std::string_view text) {
  constexpr long long kLimit = 1'000'000'000;
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    // A long run of digits stays a large number rather than overflowing.
    value = std::min(kLimit, value * 10 + (c - '0'));
  }
  return static_cast<int>(value);
}

std::string PageSetupDialogCaption(const CPageSetup& setup) {
  return LoadResString(kStrCurrentViewCaption) + " (" + setup.GetKindName() + ") " + LoadResString(kStrPageSetupCaption);
}

bool PrinterHasPaper(const std::vector<int>& papers, int paper) {
  return std::find(papers.begin(), papers.end(), paper) != papers.end();
}

}  // namespace quel
