/*
 * Turns the bytes of an MPX file into numbered records held in memory, and gives the later passes
 * their way to report. SetText only cuts the bytes into lines; ReadFileHeader must follow it,
 * because the separator that splits lines into fields stands in the first line. The finished
 * records keep their line numbers, which Warn needs to point the user to a place in the file.
 * Warnings and status texts all go to the run.
 */
#include "exchange/mpx/mpx_import.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <utility>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/mpx/mpx_text.h"
#include "exchange/string_ids.h"

namespace quel {

const std::string& MpxRecord::Number() const { return FieldAt(fields, 0); }

bool IsKnownMpxRecordNumber(std::string_view number) {
  // Those read, and those no pass asks for by design (comments, resource
  // notes, recurring tasks, workgroup fields, project names, client links).
  static constexpr std::array<std::string_view, 24> kKnown = {
      "0",  "10", "11", "12", "20", "25", "26", "30", "40", "41", "50", "51",
      "55", "56", "57", "60", "61", "70", "71", "72", "75", "76", "80", "81"};
  if (std::find(kKnown.begin(), kKnown.end(), number) != kKnown.end()) return true;
  // The settings records go by their numeric value.
  const std::size_t first = number.find_first_not_of('0');
  // Leading zeros are dropped for 11 and 12 alone: "011" gives "11" and is known, while "010"
  // matches neither list and is passed over. A number of zeros alone leaves empty digits.
  const std::string_view digits = first == std::string_view::npos ? std::string_view() : number.substr(first);
  return number.find_first_not_of("0123456789") == std::string_view::npos && (digits == "11" || digits == "12");
}

CMPXImport::CMPXImport(CImport& run, std::filesystem::path path) : run_(run), path_(std::move(path)) {}

// The run must have a document: ImportMPX tests for null before it makes the import object.
CBrenmoDoc& CMPXImport::Plan() const { return *run_.GetDocument(); }

bool CMPXImport::OpenFile(std::string& error) {
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    error = "the file cannot be opened";
    return false;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) {
    error = "the file cannot be read";
    return false;
  }
  SetText(bytes.str());
  return true;
}

void CMPXImport::SetText(std::string_view bytes) {
  lines_ = SplitMpxLines(bytes);
  endsInsideRecord_ = !bytes.empty() && bytes.back() != '\n';
  records_.clear();
}

bool CMPXImport::ReadFileHeader() {
  if (lines_.empty() || !lines_[0].starts_with("MPX")) return false;
  // The character right after "MPX" is the separator: "MPX;" gives ';', and a bare "MPX" falls
  // back to a comma.
  separator_ = lines_[0].size() > 3 ? lines_[0][3] : ',';
  writtenByMicrosoftProject_ =
      MakeLower(GetMpxField(lines_[0], 1, separator_)).find("microsoft") != std::string::npos;
  records_.clear();
  records_.reserve(lines_.size());
  for (std::size_t i = 1; i < lines_.size(); ++i) {
    if (lines_[i].empty()) continue;
    records_.push_back({static_cast<int>(i) + 1, SplitMpxFields(lines_[i], separator_)});
  }
  // The lines are given up once split, so a second call fails until SetText is called again.
  lines_.clear();
  lines_.shrink_to_fit();
  for (const MpxRecord& record : records_)
    if (!IsKnownMpxRecordNumber(record.Number()))
      run_.PassOver(kStrPassedMpxUnknownRecord, Format("line %d: %s", record.line, record.Number()));
  if (endsInsideRecord_ && !records_.empty())
    Warn(records_.back().line, LoadResString(kStrMpxLastRecordIncomplete));
  return true;
}

void CMPXImport::Warn(int line, std::string_view text) const {
  run_.AddWarning(Format("%s: line %d: %s", path_.string(), line, text));
}

void CMPXImport::WarnFile(std::string_view text) const { run_.AddWarning(Format("%s: %s", path_.string(), text)); }

void CMPXImport::ShowStatus(std::string_view text) const { run_.SetStatusBarText(std::string(text)); }

void CMPXImport::ShowStatusCount(unsigned int textId, int count) const {
  // The count moves too fast to read on large files: every hundredth is shown.
  constexpr int kShownEvery = 100;
  // The counts 0, 100, 200 and so on are shown; callers start at 0, so the first item shows at
  // once.
  if (count % kShownEvery != 0) return;
  ShowStatus(Format("%s %d", LoadResString(textId), count));
}

}  // namespace quel
