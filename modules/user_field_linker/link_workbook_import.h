#pragma once
// "Import from Excel...": a workbook written by the export (or by hand)
// read back from row 6 of its active sheet. Each row naming a link sets its
// ignore flag (column E starting with "Y") and its category (column F, a
// whole number 0 to 255, halves to even, empty is 0) and gives it the five
// user fields of columns H to L; links the workbook does not list lose
// their user fields. The third empty LinkId cell (column G) ends the
// reading. The workbook is read whole before anything changes, so a broken
// file changes nothing; rows naming no link are skipped and counted.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/dispatch.h"

namespace quel {
class Sheet;
}

namespace quel::userfields {

class LinkData;

inline constexpr const char* kImportTitle = "Import Link User Fields";

struct LinkImportRow {
  std::uint32_t row = 0;  // 1-based, as the sheet shows it
  std::string linkId;
  bool ignore = false;
  // None: the cell leaves the category (out of 0 to 255, or no number).
  std::optional<std::int32_t> category;
  std::vector<std::string> fields;  // five
};

// The rows the import applies, in sheet order.
std::vector<LinkImportRow> ReadLinkImportRows(const Sheet& sheet);

struct LinkImportResult {
  int applied = 0;
  int unknownLinks = 0;       // rows whose LinkId names no link of the plan
  int clearedLinks = 0;       // links with user fields the workbook does not list
};

// Applies the rows to the plan's links and rebuilds the link data's user
// fields; automatic time analysis is off meanwhile and runs once after.
LinkImportResult ApplyLinkImportRows(Dispatch& plan, LinkData& data, const std::vector<LinkImportRow>& rows);

// The whole import, its file asked for in `folder`: false when nothing was
// changed (cancelled, or a file missing or unreadable, after saying so).
bool ImportLinkValues(Dispatch& plan, LinkData& data, const std::string& folder);

}  // namespace quel::userfields
