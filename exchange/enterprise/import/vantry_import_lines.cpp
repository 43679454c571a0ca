#include "exchange/enterprise/import/vantry_import_lines.h"

#include <charconv>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/string_ids.h"
#include "model/records/task_record.h"

namespace quel::enterprise {
namespace {

// The classification of GetTaskLinkEnds for a task linked on its start only.
constexpr int kLinkedOnStartOnly = 2;

}  // namespace

std::vector<std::string> LevelOfEffortWarnings(const CBrenmoDoc& plan) {
  std::vector<std::string> lines;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    if (task.TaskType == kTaskHammock && plan.GetTaskLinkEnds(task) == kLinkedOnStartOnly)
      lines.push_back(Format(LoadResString(kStrLevelOfEffort), task.ID));
  }
  return lines;
}

std::vector<std::string> MoveFutureActuals(CBrenmoDoc& plan) {
  std::vector<std::string> lines;
  const int dataDate = plan.PlanInfo().TimeNow;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    CTask& task = *plan.GetTask(t);
    if (task.ActualStart != 0 && task.ActualStart >= dataDate) {
      if (task.TaskType == kTaskFinishMilestone && task.ActualStart == dataDate) continue;
      lines.push_back(Format(LoadResString(kStrFutureActualStart), task.ID));
      task.InterimActStart = task.ActualStart;
      task.ActualStart = 0;
    }
    if (task.ActualFinish != 0 && task.ActualFinish >= dataDate) {
      lines.push_back(Format(LoadResString(kStrFutureActualFinish), task.ID));
      task.InterimActFinish = task.ActualFinish;
      task.ActualFinish = 0;
    }
    if (task.ActualStart == 0 && task.ActualFinish != 0) task.ActualFinish = 0;
  }
  return lines;
}

std::vector<std::string> SplitMappingList(std::string_view text) {
  std::vector<std::string> tokens;
  while (true) {
    const std::size_t hash = text.find('#');
    tokens.emplace_back(text.substr(0, hash));
    if (hash == std::string_view::npos) break;
    text.remove_prefix(hash + 1);
  }
  int count = 0;
  const std::string& first = tokens.front();
  std::from_chars(first.data(), first.data() + first.size(), count);
  std::vector<std::string> entries;
  for (std::size_t i = 1; i < tokens.size() && static_cast<int>(entries.size()) < count; ++i) entries.push_back(tokens[i]);
  return entries;
}

}  // namespace quel::enterprise
