/*
 * Ties each comparison category to the settings key and section its choice is stored under, and to
 * its caption. The dialog walks the table by index.
 */
#include "modules/plan_comparer/compare_categories.h"

namespace quel::comparer {

// Entry i must describe the CompareCategory with value i: RemDur is 7 and so is its entry. The
// "Task" entries must start at Description, index 6, because IsTaskCategory tests only the index.
const std::array<CategoryInfo, kCategoryCount> kCompareCategories = {{
    {"StartDate", "Plan", "Start Date"},
    {"TimeNow", "Plan", "Data Date"},
    {"PlanCalendar", "Plan", "Calendars"},
    {"PlanResources", "Plan", "Resources"},
    {"PlanEscalution", "Plan", "Escalation Dates"},
    {"PlanEscalutionVal", "Plan", "Escalation Values"},
    {"Description", "Task", "Description"},
    {"RemDur", "Task", "Remaining Duration"},
    {"Calendar", "Task", "Calendar"},
    {"Type", "Task", "Type"},
    {"Constraints", "Task", "Constraints"},
    {"Logic", "Task", "Logic"},
    {"RiskDur", "Task", "Duration Uncertainty"},
    {"ResAss", "Task", "Resource Assignments"},
    {"Parent_Task", "Task", "Parent Task"},
    {"Scheduled_Dates", "Task", "Scheduled Dates"},
    {"TaskUserFields", "Task", "User Fields"},
    {"RiskExis", "Task", "Risk Existence"},
    {"RiskProbBranch", "Task", "Risk Probabilistic"},
    {"RiskProbLinks", "Task", "Risk Probabilistic Links"},
    {"RiskResources", "Task", "Risk Resources"},
}};

}  // namespace quel::comparer
