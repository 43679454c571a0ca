#pragma once
// The sheet file the schedule check opens in the plan it checked: one Gantt
// chart whose columns are the task ID, its description and the eleven check
// fields.
#include <filesystem>
#include <string>

namespace quel {

class ApplicationContext;
class ViewFactory;

// Writes "Others/Schedule Check.sheet" below the program folder; false with
// the reason when it cannot be written.
bool WriteScheduleCheckSheet(ApplicationContext& context, const ViewFactory& factory,
                             const std::filesystem::path& programFolder, std::string& failure);

}  // namespace quel
