/*
 * Status text and error lines for imports that work record by record, with recordSection_ choosing
 * the section name shown.
 */
#include <array>
#include <ostream>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "exchange/framework/import.h"
#include "exchange/string_ids.h"
#include "platform/text/ansi_code_page.h"

namespace quel {
namespace {

// Names of the record sections; the trailing blanks belong to them.
constexpr std::array<std::string_view, 11> kRecordSectionNames{
    "PLANDATA", "CALENDAR", "RESOURCE", "RPROFILE", "RSUBRES ", "TASKDATA",
    "TLINKS  ", "TDEMANDS", "SDEMANDS", "BRENMO  ", "RISK "};

}  // namespace

void CImport::ShowRecordProgress(int record) const {
  // A section number outside the table leaves the name empty, and the text then starts with the
  // message itself.
  const bool known = recordSection_ >= 0 && recordSection_ < static_cast<int>(kRecordSectionNames.size());
  std::string text(known ? kRecordSectionNames[static_cast<std::size_t>(recordSection_)] : std::string_view());
  text += LoadResString(kStrImportingRecord);
  text += ' ';
  text += std::to_string(record);
  SetStatusBarText(text);
}

void CImport::WriteRecordError(int record, std::string_view text1, std::string_view text2, std::string_view text3) {
  // The number is padded to three digits, so record 7 is written as "Record 007". The line is
  // converted from UTF-8 to the ANSI code page before it is written.
  if (errorFile_ != nullptr) *errorFile_ << Utf8ToAnsi(Format("Record %.3d - %s: %s - %s\r\n", record, text1, text2, text3));
  // Counted even without an error file, so the count tells of errors whether or not they were
  // written down.
  ++errorCount_;
}

}  // namespace quel
