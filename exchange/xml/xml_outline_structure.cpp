/*
 * Derives parent-child pairs from dotted outline numbers. A first pass over the tasks fills two
 * maps, by external number and by outline value; a second pass looks up the task to place and its
 * parent there and offers the pair to the summary hierarchy. The maps hold table positions, which
 * must stay the same through both passes.
 */
#include "exchange/xml/xml_outline_structure.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"
#include "model/summaries/summary_hierarchy.h"

namespace quel {
namespace {

// The number an ID starts with; 0 when it starts with no digit (and for
// digits beyond what an external number can hold).
std::int32_t LeadingNumber(std::string_view id) {
  std::int64_t number = 0;
  for (const char c : id) {
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
    // Checked after each digit, so the 64-bit number cannot overflow however long the ID is:
    // "12-A" gives 12 and "2147483648" gives 0.
    if (number > INT32_MAX) return 0;
  }
  return static_cast<std::int32_t>(number);
}

}  // namespace

void PlaceXmlTasksByOutline(CBrenmoDoc& plan, int outlineField, LinkBatch& batch,
                            std::vector<std::string>& warnings) {
  const std::string& guid = plan.GetTaskFields().GetField(outlineField).Guid;
  const int count = plan.GetTaskCount();
  // The first task, in table order, of each external number and each
  // outline value.
  std::unordered_map<std::int32_t, int> byExternal;
  std::unordered_map<std::string, int> byOutline;
  for (int t = 0; t < count; ++t) {
    const CTask& task = *plan.GetTask(t);
    byExternal.emplace(task.ExternalUnique, t);
    if (const CTaskFieldAssigned* value = task.FindUserFieldValue(guid); value != nullptr && !value->GetValue().empty())
      byOutline.emplace(value->GetValue(), t);
  }
  for (int t = 0; t < count; ++t) {
    const CTask& task = *plan.GetTask(t);
    // The row read here supplies the outline number, but the task placed is the one found by
    // number, which can be another row.
    const auto placed = byExternal.find(LeadingNumber(task.ID));
    if (placed == byExternal.end()) continue;
    const std::string& outline = task.OBS;
    const std::size_t stop = outline.rfind('.');
    if (stop == std::string::npos) continue;
    const auto parent = byOutline.find(outline.substr(0, stop));
    // An unknown parent, or a task that would be its own parent, is passed over without a warning.
    if (parent == byOutline.end() || parent->second == placed->second) continue;
    if (!plan.GetSummaryHierarchy().AttachChildTask(batch, parent->second, placed->second))
      warnings.push_back(Format("Task \"%s\" could not be placed under summary task \"%s\" (outline number %s)",
                                plan.GetTask(placed->second)->ID.c_str(), plan.GetTask(parent->second)->ID.c_str(),
                                outline.c_str()));
  }
}

}  // namespace quel
