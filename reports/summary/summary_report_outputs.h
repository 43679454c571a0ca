#pragma once
// The report's risk outputs: the plan's distribution graphs with their
// statistics, the tornado graphs and the graphs of each output task, each
// a GIF picture in the report's folder, drawn by the graph models with no
// window shown.
#include <filesystem>
#include <string>
#include <string_view>

namespace quel {

class CBrenmoDoc;
class CXmlNodeWrapper;
struct SummaryReportInputs;
struct TaskSensitivitySettings;

// Fills DistributionGraph, TornadoGraph and SingleTaskGraphs of `root` when
// the results were current; otherwise they stay empty and nothing is drawn.
// The plan's sensitivity settings and modified mark are as they were after.
void WriteSummaryRiskOutputs(CBrenmoDoc& plan, const SummaryReportInputs& inputs, CXmlNodeWrapper& root);

// The sensitivity settings a single task's tornado graph is drawn with:
// measured on the task against its logical predecessors (normal tasks and
// milestones), its children (summaries) or every task (monitors and
// hammocks). False, and `settings` unchanged, for another task type.
bool SingleTaskSensitivity(int taskType, const std::string& taskId, TaskSensitivitySettings& settings);

// A task ID as part of a file name: characters a file name cannot hold or
// that separate folders become underscores.
std::string SummaryPictureName(std::string_view taskId, std::string_view kind);

}  // namespace quel
