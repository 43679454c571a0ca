// Saving and loading the escalation profiles as comma-separated text.
#include "document/resources/escalation_file.h"

#include <cerrno>
#include <filesystem>
#include <vector>

#include "core/application_context.h"
#include "core/file_exception.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text/csv_text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/resources/resource_grid_texts.h"
#include "document/string_ids.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/resources/sub_resource_profiles.h"
#include "platform/files/atomic_file.h"

namespace quel {

namespace {

// Always quoted, inner quotes doubled.
std::string QuotedId(const std::string& id) {
  // An ID may hold commas and quotes without breaking the line's fields: 5" pipe is written as
  // "5"" pipe", and CsvFieldValue undoes the doubling on the way back.
  std::string quoted = "\"";
  for (const char c : id) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

// A field as the splitter gives it, with doubled quotes made single.
std::string CsvFieldValue(std::string_view line, int n) {
  const std::string field = GetCsvField(line, n);
  std::string value;
  // The extra step over the second quote of a pair keeps it from starting a pair of its own, so
  // four quotes in a row come back as two.
  for (std::size_t i = 0; i < field.size(); ++i) {
    value += field[i];
    if (field[i] == '"' && i + 1 < field.size() && field[i + 1] == '"') ++i;
  }
  return value;
}

// Cuts at LF and drops one CR before it, so both CR LF and bare LF files load. Empty lines inside
// the text are kept, because LoadEscalationText reports a record by its position in this list. A
// final line end adds no empty line: "a\r\nb\r\n" gives two lines, and an empty text gives none.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a line end runs to the end of the text; the step past it then ends the
    // loop.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// Leaves the text in the context as the last error as well as showing it. Each message replaces
// the one before, so after a load with bad records the closing count is what stays there.
void ShowEscalationMessage(ApplicationContext& context, const std::string& text) {
  PromptRequest request;
  request.text = text;
  request.caption = LoadResString(kStrApplicationTitle);
  request.icon = PromptIcon::Information;
  context.m_strLastError = text;
  context.Prompt().Ask(request);
}

// The last entry of the resource's list that names the sub-resource; null none.
CSubResourceEntry* FindEntry(CResource& resource, int subResource) {
  // The search runs on after a match, so the later of two entries for the same sub-resource wins.
  // The pointer leads into the resource's own list and holds only as long as that list stays where
  // it is.
  CSubResourceEntry* found = nullptr;
  for (CSubResourceEntry& entry : resource.SubResources) {
    if (entry.Resource == subResource) found = &entry;
  }
  return found;
}

}  // namespace

// Builds the layout that LoadEscalationText expects. Period 0 has the INITIAL column instead of a
// date, so three periods give a header of five fields (three titles, two dates) and records of
// five fields (two IDs, three values).
std::string EscalationFileText(const CBrenmoDoc& document) {
  const SubResourceProfiles& profiles = document.GetProfiles();
  const int periods = profiles.GetPeriodCount();
  std::string text = "RES,SUBRES,INITIAL";
  const auto dates = profiles.GetDates();
  for (int m = 1; m < periods; ++m) text += "," + document.FormatDate(dates[static_cast<std::size_t>(m)], false);
  text += "\r\n";
  const PlanRecords& records = document.GetRecords();
  for (int r = 0; r < records.GetResourceCount(); ++r) {
    const CResource& resource = *document.GetResource(r);
    for (const CSubResourceEntry& entry : resource.SubResources) {
      // Entries with a plain amount are left out; the file holds profiles only.
      if (!IsProfiledSubResourceCode(entry.Code)) continue;
      const CResource* sub = document.GetRecords().TryGetResource(entry.Resource);
      // A sub-resource missing from the plan still gets its quoted, empty field, so that the
      // values after it keep their columns.
      text += QuotedId(resource.ID) + "," + QuotedId(sub != nullptr ? sub->ID : std::string());
      for (int m = 0; m < periods; ++m) text += "," + PlainDecimal(document.GetProfileValue(entry.Code, m));
      text += "\r\n";
    }
  }
  return text;
}

bool SaveEscalationData(CBrenmoDoc& document, const std::string& path) {
  std::string error;
  // Cleared so that an error number left by an earlier call is not reported as the reason for this
  // failure.
  errno = 0;
  if (!WriteFileAtomically(path, EscalationFileText(document), error)) {
    GetFileExceptionText(document.Context(), CFileException::FromErrno(errno, path), true, false);
    return false;
  }
  return true;
}

// Reads the file and leaves every check and change to LoadEscalationText. A read failure returns
// before the plan is touched.
int LoadEscalationData(CBrenmoDoc& document, const std::string& path) {
  std::string text;
  std::string error;
  errno = 0;
  if (!ReadWholeFile(path, text, error)) {
    GetFileExceptionText(document.Context(), CFileException::FromErrno(errno, path), true, false);
    return -1;
  }
  return LoadEscalationText(document, text);
}

// The header, the dates and the user's answer all come before the first change, so -1 means the
// plan is as it was. From the clearing on, a bad record costs only itself, and a result of 0 means
// that the old profiles are gone and no record took their place.
int LoadEscalationText(CBrenmoDoc& document, const std::string& text) {
  ApplicationContext& context = document.Context();
  const std::vector<std::string> lines = SplitLines(text);
  const std::string header = lines.empty() ? std::string() : lines.front();
  const int fields = CountCsvFields(header);
  // Three titles and at least one date are required. An empty text arrives here as an empty header
  // and is refused in the same way.
  if (fields < 4 || GetCsvField(header, 0) != "RES" || GetCsvField(header, 1) != "SUBRES" ||
      GetCsvField(header, 2) != "INITIAL") {
    ShowEscalationMessage(context, LoadResString(kStrFileNotUsable));
    return -1;
  }
  // Period 0 starts at 0; each later one at a header date, none earlier
  // than the one before.
  std::vector<int> starts{0};
  // Header field 3 becomes the start of period 1, and so on. Equal neighbours pass, so 100, 100 is
  // taken while 100, 90 is refused; 0 is refused because it belongs to the initial period.
  for (int f = 3; f < fields; ++f) {
    int date = 0;
    if (!document.ParseDate(GetCsvField(header, f), date) || date <= 0 || date < starts.back()) {
      ShowEscalationMessage(context, LoadResString(kStrEscalationFileDates));
      return -1;
    }
    starts.push_back(date);
  }
  PromptRequest question;
  question.text = LoadResString(kStrEscalationReplaceAll);
  question.caption = LoadResString(kStrApplicationTitle);
  question.buttons = PromptButtons::YesNo;
  question.icon = PromptIcon::Question;
  question.defaultResult = PromptResult::No;
  // An answer other than Yes counts as a No.
  if (context.Prompt().Ask(question).result != PromptResult::Yes) return -1;

  // The old profiles and periods go before the new starts are set. An entry that the file does not
  // name gets no profile back below.
  document.ClearAllSubResourceProfiles();
  document.GetProfiles().Clear();
  document.GetProfiles().SetPeriodStarts(starts, document.GetTimeAxisLength());
  const int periods = static_cast<int>(starts.size());
  int loaded = 0;
  for (std::size_t l = 1; l < lines.size(); ++l) {
    const std::string& line = lines[l];
    if (line.empty()) continue;
    const int count = CountCsvFields(line);
    if (count < periods + 2) {
      ShowEscalationMessage(context, Format(LoadResString(kStrEscalationRecordShort), static_cast<int>(l) + 1,
                                            count, periods + 2));
      continue;
    }
    const std::string resourceId = CsvFieldValue(line, 0);
    const std::string subId = CsvFieldValue(line, 1);
    int resource = -1;
    int sub = -1;
    if (!document.FindResourceIndexById(resourceId, resource)) {
      ShowEscalationMessage(context, Format(LoadResString(kStrEscalationNoResource), resourceId));
      continue;
    }
    if (!document.FindResourceIndexById(subId, sub)) {
      ShowEscalationMessage(context, Format(LoadResString(kStrEscalationNoResource), subId));
      continue;
    }
    // The sub-resource must already be in the resource's list: the file brings values and adds no
    // entries.
    CSubResourceEntry* entry = FindEntry(*document.GetResource(resource), sub);
    if (entry == nullptr) {
      ShowEscalationMessage(context, Format(LoadResString(kStrEscalationNotSubResource), subId, resourceId));
      continue;
    }
    // Set before the entry is made profiled, since the amount read back from it below becomes the
    // value of period 0. Amount and period 0 thus agree, as CGridRates keeps them on an edit.
    entry->Amount = document.ParseNumber(GetCsvField(line, 2), false);
    document.AddSubResourceProfile(*entry);
    // Making the entry profiled may have moved the record; find it again.
    entry = FindEntry(*document.GetResource(resource), sub);
    document.SetSubResourceProfileValue(*entry, 0, entry->Amount);
    // Two IDs and the initial value come first, so period 1 is read from field 3.
    for (int m = 1; m < periods; ++m)
      document.SetSubResourceProfileValue(*entry, m, document.ParseNumber(GetCsvField(line, m + 2), false));
    ++loaded;
  }
  ShowEscalationMessage(context, Format(LoadResString(kStrEscalationLoaded), loaded));
  return loaded;
}

}  // namespace quel
