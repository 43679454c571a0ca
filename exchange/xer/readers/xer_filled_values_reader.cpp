// The planned values a file of this program's writer says it filled: read
// before the WBS, whose root node may be one of them, and taken off the
// tasks once the activities are in.
#include <string>
#include <string_view>
#include <vector>

#include "core/text/text_trim.h"
#include "document/brenmo_doc.h"
#include "exchange/xer/readers/xer_table_readers.h"
#include "exchange/xer/xer_filled_values.h"
#include "exchange/xer/xer_import.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

bool WrittenByThisProgram(const XerTableAccess& file) {
  const std::vector<std::string>& header = file.GetHeaderFields();
  const auto field = static_cast<std::size_t>(kXerWriterNameField);
  return header.size() > field + 1 && header[field] == kXerWriterName && header[field + 1] == kXerWriterName;
}

bool HasWord(std::string_view words, std::string_view word) {
  while (!words.empty()) {
    const std::size_t blank = words.find(' ');
    if (words.substr(0, blank) == word) return true;
    if (blank == std::string_view::npos) break;
    words.remove_prefix(blank + 1);
  }
  return false;
}

}  // namespace

void ReadXERFilledValueMarks(XerImport& xer) {
  XerImport::FilledValues& filled = xer.WriterFilledValues();
  XerTableAccess& file = xer.Tables();
  if (!WrittenByThisProgram(file) || !file.SeekXERTable(kXerTableUdfType)) return;
  int taskType = -1;
  int rootType = -1;
  file.ReadXERFieldNames();
  while (file.ReadXERRecord()) {
    if (file.GetXERText("udf_type_label") != kXerFilledValuesLabel) continue;
    const int id = XerIdentifier(file.GetRawXERValue("udf_type_id"));
    const std::string_view table = TrimView(file.GetXERText("table_name"));
    if (table == "TASK") taskType = id;
    if (table == "PROJWBS") rootType = id;
    filled.types.insert(id);
  }
  if (filled.types.empty() || !file.SeekXERTable(kXerTableUdfValue)) return;
  file.ReadXERFieldNames();
  while (file.ReadXERRecord()) {
    const int type = XerIdentifier(file.GetRawXERValue("udf_type_id"));
    if (type != taskType && type != rootType) continue;
    const std::string text = file.GetXERValue("udf_text");
    if (type == taskType)
      filled.ofActivity[XerIdentifier(file.GetRawXERValue("fk_id"))] = text;
    else if (text == kXerFilledRoot)
      filled.rootNodes.insert(file.GetXERValue("fk_id"));
  }
}

void ClearXERFilledValues(XerImport& xer) {
  CBrenmoDoc& plan = xer.Plan();
  for (const auto& [activity, words] : xer.WriterFilledValues().ofActivity) {
    const int index = xer.FindTaskByExternalId(activity);
    CTask* task = index >= 0 ? plan.GetTask(index) : nullptr;
    if (task == nullptr) continue;
    if (HasWord(words, kXerFilledStart)) task->TargetStart = 0;
    if (HasWord(words, kXerFilledFinish)) task->TargetFinish = 0;
    if (HasWord(words, kXerFilledDuration)) task->OriginalDuration = 0;
  }
}

}  // namespace quel
