// The planned values a file of this program's writer says it filled: read
// before the WBS, whose root node may be one of them, and taken off the
// tasks once the activities are in.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/text_trim.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "exchange/xer/readers/xer_table_readers.h"
#include "exchange/xer/xer_filled_values.h"
#include "exchange/xer/xer_import.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

// Both the name field and the one after it must hold the writer's name. The size test comes first,
// so a shorter header gives false instead of being indexed past its end.
bool WrittenByThisProgram(const XerTableAccess& file) {
  const std::vector<std::string>& header = file.GetHeaderFields();
  const auto field = static_cast<std::size_t>(kXerWriterNameField);
  return header.size() > field + 1 && header[field] == kXerWriterName && header[field + 1] == kXerWriterName;
}

// Compares whole blank-separated words, so "AB" is not found in "ABC". For the last word `blank`
// is npos and `substr` takes all that is left.
bool HasWord(std::string_view words, std::string_view word) {
  while (!words.empty()) {
    const std::size_t blank = words.find(' ');
    if (words.substr(0, blank) == word) return true;
    if (blank == std::string_view::npos) break;
    words.remove_prefix(blank + 1);
  }
  return false;
}

// Takes the words of one WBS node in turn. The root word puts the node among the root nodes; a "C"
// with more text behind it gives the node's calendar id, so "C597" stores 597. Of several calendar
// words the last one stays.
void ReadWbsNodeWords(XerImport::FilledValues& filled, const std::string& node, std::string_view words) {
  while (!words.empty()) {
    const std::size_t blank = words.find(' ');
    const std::string_view word = words.substr(0, blank);
    // After the last word the whole rest is removed, which ends the loop.
    words.remove_prefix(blank == std::string_view::npos ? words.size() : blank + 1);
    if (word == kXerFilledRoot) filled.rootNodes.insert(node);
    if (word.size() > 1 && word.front() == 'C') filled.nodeCalendars[node] = XerIdentifier(word.substr(1));
  }
}

}  // namespace

// Two passes: the field types are found by label first, then their values are sorted by type id
// into the import's maps. A file of another writer adds nothing here, so the two functions below
// find no entries from it.
void ReadXERFilledValueMarks(XerImport& xer) {
  XerImport::FilledValues& filled = xer.WriterFilledValues();
  XerTableAccess& file = xer.Tables();
  if (!WrittenByThisProgram(file) || !file.SeekXERTable(kXerTableUdfType)) return;
  int taskType = -1;
  int rootType = -1;
  int lagType = -1;
  file.ReadXERFieldNames();
  while (file.ReadXERRecord()) {
    const std::string_view label = file.GetXERText("udf_type_label");
    const std::string_view table = TrimView(file.GetXERText("table_name"));
    const int id = XerIdentifier(file.GetRawXERValue("udf_type_id"));
    // Tasks and WBS nodes share one label; only the table name tells their types apart.
    if (label == kXerFilledValuesLabel && table == "TASK") taskType = id;
    if (label == kXerFilledValuesLabel && table == "PROJWBS") rootType = id;
    if (label == kXerLagCalendarsLabel && table == "PROJECT") lagType = id;
    if (label == kXerFilledValuesLabel || label == kXerLagCalendarsLabel) filled.types.insert(id);
  }
  if (filled.types.empty() || !file.SeekXERTable(kXerTableUdfValue)) return;
  file.ReadXERFieldNames();
  while (file.ReadXERRecord()) {
    const int type = XerIdentifier(file.GetRawXERValue("udf_type_id"));
    // A type that was not found is still -1, so a row whose id reads as -1 would match it without
    // the first test.
    if (type < 0 || (type != taskType && type != rootType && type != lagType)) continue;
    const std::string text = file.GetXERValue("udf_text");
    if (type == taskType)
      filled.ofActivity[XerIdentifier(file.GetRawXERValue("fk_id"))] = text;
    else if (type == rootType)
      ReadWbsNodeWords(filled, file.GetXERValue("fk_id"), text);
    else if (type == lagType)
      filled.lagCalendars[file.GetXERValue("fk_id")] = text;
  }
}

// Reads pairs such as "SS C597 FS -2": SS gets the index of calendar 597 plus one, FS gets -2.
// Settings not named in the text keep what the caller put there.
void ApplyXERLagCalendarsOfLinkTypes(XerImport& xer, std::string_view projectId, PlanScheduleOptions& options) {
  const auto& byProject = xer.WriterFilledValues().lagCalendars;
  const auto found = byProject.find(std::string(projectId));
  if (found == byProject.end()) return;
  const std::pair<std::string_view, int*> types[] = {{"SS", &options.SSLinkCalType},
                                                     {"SF", &options.SFLinkCalType},
                                                     {"FS", &options.FSLinkCalType},
                                                     {"FF", &options.FFLinkCalType}};
  std::string_view words = found->second;
  // Pairs of a link type and its code; anything not understood leaves the
  // type with the file's one calendar.
  while (!words.empty()) {
    const std::size_t typeEnd = words.find(' ');
    // A link type with no code behind it ends the reading.
    if (typeEnd == std::string_view::npos) break;
    const std::string_view type = words.substr(0, typeEnd);
    words.remove_prefix(typeEnd + 1);
    const std::size_t codeEnd = words.find(' ');
    const std::string_view code = words.substr(0, codeEnd);
    words.remove_prefix(codeEnd == std::string_view::npos ? words.size() : codeEnd + 1);
    int value = 0;
    if (code.starts_with('C') && code.size() > 1) {
      const int calendar = xer.Run().FindReadCalendar(XerIdentifier(code.substr(1)));
      // Calendar indexes start at 0, so one is added: index 0 becomes 1, and 0 is left to mean a
      // code not understood.
      value = calendar < 0 ? 0 : calendar + 1;
    } else if (code == "-1" || code == "-2" || code == "-3") {
      value = -XerIdentifier(code.substr(1));
    }
    if (value == 0) continue;
    // An unknown link type matches no entry and its code is dropped; a type named twice keeps the
    // later value.
    for (const auto& [name, setting] : types)
      if (name == type) *setting = value;
  }
}

// Needs the marks read earlier and the tasks already findable by their external ids; an activity
// without a task is passed over.
void ClearXERFilledValues(XerImport& xer) {
  CBrenmoDoc& plan = xer.Plan();
  for (const auto& [activity, words] : xer.WriterFilledValues().ofActivity) {
    const int index = xer.FindTaskByExternalId(activity);
    CTask* task = index >= 0 ? plan.GetTask(index) : nullptr;
    if (task == nullptr) continue;
    // The three tests are independent, as one activity's text can hold several of the words.
    if (HasWord(words, kXerFilledStart)) task->TargetStart = 0;
    if (HasWord(words, kXerFilledFinish)) task->TargetFinish = 0;
    if (HasWord(words, kXerFilledDuration)) task->OriginalDuration = 0;
  }
}

}  // namespace quel
