#pragma once
// The table readers of the XER import, run by the driver in this order:
// projects (the chosen projects, plan dates and planning unit), calendars,
// resources, roles (xer_resource_and_code_readers.h), the writer's filled
// values, WBS, schedule options, user fields, activities, activity codes,
// the filled values taken off, relationships, assignments,
// expenses, project risks and the mapped risk inputs
// (xer_cost_and_risk_readers.h). Each reads its
// table once and leaves what later readers need in the import's state.
#include <functional>
#include <string_view>
#include <vector>

namespace quel {

class XerImport;
struct PlanScheduleOptions;

// Table "PROJECT": the chosen projects, the plan start, data date, title
// and planning unit, and the code field listing every project of the file.
void ReadXERProjects(XerImport& xer);
// Table "CALENDAR": one plan calendar per calendar of a chosen project or
// of none; false when it stopped at the plan's calendar limit.
bool ReadXERCalendars(XerImport& xer);
// Which planned values and root nodes of a file this program wrote were
// filled by its writer (xer_filled_values.h); nothing for other files.
void ReadXERFilledValueMarks(XerImport& xer);
// Takes the filled planned dates and original durations off the tasks.
void ClearXERFilledValues(XerImport& xer);
// The lag calendar of each link type that a file of this program gives the
// project beside the file's one calendar of all.
void ApplyXERLagCalendarsOfLinkTypes(XerImport& xer, std::string_view projectId, PlanScheduleOptions& options);
// Table "PROJWBS": the title and notes from the projects' root nodes and,
// organised by WBS, the summary tasks of the chosen projects' nodes.
void ReadXERWBS(XerImport& xer);
// Table "SCHEDOPTIONS": the first chosen project's scheduling options.
void ReadXERScheduleOptions(XerImport& xer);
// Table "TASK": one task per activity of a chosen project.
void ReadXERActivities(XerImport& xer);
// Table "TASKPRED": links between imported tasks; links to other projects
// become listed texts and start constraints.
void ReadXERRelationships(XerImport& xer);

// The readers above in the driver's order.
std::vector<std::function<void(XerImport&)>> XerTableReaders();

}  // namespace quel
