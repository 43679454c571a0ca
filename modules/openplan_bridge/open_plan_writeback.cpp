#include "modules/openplan_bridge/open_plan_writeback.h"

#include "companions/common/placeholders.h"
#include "core/prompt.h"
#include "modules/common/automation_calls.h"
#include "modules/openplan_bridge/open_plan_activity_values.h"
#include "modules/openplan_bridge/open_plan_calls.h"
#include "modules/openplan_bridge/open_plan_forms.h"
#include "modules/openplan_bridge/open_plan_update.h"

namespace quel::openplan {
namespace {

struct RiskStatistic {
  const char* name;
  const char* member;
};

constexpr RiskStatistic kRiskStatistics[] = {
    {"Risk - Cost Sensitivity", "CostSensitivity"},
    {"Risk - Cost Std Dev", "CostStdDeviation"},
    {"Risk - Criticality Index", "CriticalityIndex"},
    {"Risk - Duration Cruciality", "DurationCruciality"},
    {"Risk - Duration Sensitivity", "DurationSensitivity"},
    {"Risk - Duration Std Dev", "DurationStdDeviation"},
    {"Risk - Mean Cost", "MeanCost"},
    {"Risk - Mean Duration", "MeanDuration"},
    {"Risk - Mean Start", "MeanStart"},
    {"Risk - Mean Finish", "MeanFinish"},
    {"Risk - Percentage Task Existence", "PercentageTaskExisted"},
};

const char* StatisticMember(const std::string& name) {
  for (const RiskStatistic& statistic : kRiskStatistics)
    if (name == statistic.name) return statistic.member;
  return nullptr;
}

void EndWithError(OpenPlanModule& m, const std::string& message, const std::string& logLine) {
  if (!message.empty()) ShowOpenPlanMessage(message, static_cast<int>(PromptIcon::Warning));
  try {
    CloseOpenPlan(m, false);
  } catch (const AutomationFailure&) {
  }
  ReportUpdateProgress(m, 100, logLine);
  if (m.UpdateProgressDialog != nullptr) m.UpdateProgressDialog->SetButtonCaption("Close");
}

}  // namespace

void OpenPlanUpdateProgress::Run() { RunOpenPlanUpdate(module_); }

void OpenPlanUpdateProgress::Report(double percent, const std::string& message) {
  if (percent > 0) position_ = percent;
  if (!message.empty()) log_ += message + "\r\n";
  if (changed) changed();
}

void ShowUpdateProgress(OpenPlanModule& module) {
  OpenPlanUpdateProgress form(module);
  module.UpdateProgressDialog = &form;
  if (!ShowOpenPlanForm(form)) form.Run();
  module.UpdateProgressDialog = nullptr;
}

void ReportUpdateProgress(OpenPlanModule& module, double percent, const std::string& message) {
  if (module.UpdateProgressDialog != nullptr) module.UpdateProgressDialog->Report(percent, message);
}

void BuildTaskIndex(OpenPlanModule& m, Dispatch& plan) {
  m.TaskIndex.clear();
  ForEachMember(*GetObjectValue(plan, "Tasks"), [&m](Dispatch& task) {
    const std::string id = GetText(task, "ID");
    const std::string source = StoredActivityId(task, "OrigTaskID", id);
    // Two tasks of one source id: the first keeps it.
    m.TaskIndex.try_emplace(source, id);
  });
}

int UpdateActivity(OpenPlanModule& m, Dispatch& tasks, Dispatch& activity) {
  std::string activityId;
  try {
    activityId = OpText(activity, 2);
  } catch (const AutomationFailure&) {
  }
  Ref<Dispatch> task;
  if (const auto found = m.TaskIndex.find(activityId); found != m.TaskIndex.end()) {
    try {
      task = GetObjectValue(tasks, "Item", {Variant::Text(found->second)});
    } catch (const AutomationFailure&) {
    }
  }
  if (!task) {
    ReportUpdateProgress(m, 0, FillPlaceholders("ERROR - Task - %x does not exist in Quellarion Plan.", {activityId}));
    return 0;
  }
  int result = 1;
  Ref<Dispatch> statistics;
  Ref<Dispatch> userFields;
  try {
    statistics = GetObjectValue(*task, "RiskStatistics");
  } catch (const AutomationFailure&) {
  }
  for (const MappedItem& item : m.UpdateMappings) {
    const auto refused = [&] {
      ReportUpdateProgress(m, 0, FillPlaceholders("ERROR - Cannot update  %x into %x for activity(%x)",
                                                  {item.strDescription, item.strQuellarionField, activityId}));
      result = 2;
    };
    if (item.strDescription.find("Date") != std::string::npos &&
        item.strQuellarionField.find("DTE") == std::string::npos) {
      refused();
      continue;
    }
    Variant value;
    try {
      if (const char* member = StatisticMember(item.strDescription)) {
        if (!statistics) continue;
        value = GetValue(*statistics, member);
      } else {
        if (!userFields) userFields = GetObjectValue(*task, "UserFields");
        value = GetValue(*userFields, "UserField", {Variant::Text(item.strDescription)});
      }
    } catch (const AutomationFailure&) {
      // A value the plan does not give is left out.
      continue;
    }
    try {
      OpCall(activity, 82, {Variant::Text(item.strQuellarionField), value});
    } catch (const AutomationFailure&) {
      // Open Plan refused it: the activity is updated only in part.
      refused();
    }
  }
  return result;
}

void RunOpenPlanUpdate(OpenPlanModule& m) {
  if (!LoginToOpenPlan(m)) return;
  ReportUpdateProgress(m, 5, "Login into Deltek Open Plan Successful");
  const Variant active = GetValue(ProgramApp(m), "ActivePlan");
  const Ref<Dispatch> plan(active.BaseType() == VT_DISPATCH ? active.ObjectValue() : nullptr);
  const std::string name = plan ? GetPlanProjectName(*plan) : std::string();
  if (name.empty()) {
    EndWithError(m, "This plan is not a valid Open Plan Project", "ERROR - Not a valid Open Plan Project.");
    return;
  }
  try {
    OpCall(*m.OpenPlanApplication, 12, {Variant::Text(name), Variant::Text("Project"), Variant::Text("Exclusive")});
    m.OpenPlanProject = OpObjectOrNull(*OpObject(*m.OpenPlanApplication, 20), 65539, {Variant::Text(name)});
  } catch (const AutomationFailure&) {
    m.OpenPlanProject = Ref<Dispatch>();
  }
  if (!m.OpenPlanProject) {
    EndWithError(m, FillPlaceholders("Open Plan does not recognize the project %x", {name}),
                 FillPlaceholders("ERROR - Cannot find Open Plan Project %x", {name}));
    return;
  }
  ReportUpdateProgress(m, 10, FillPlaceholders("Updating Open Plan Project - %x", {name}));
  try {
    const Ref<Dispatch> activities = OpObject(*m.OpenPlanProject, 40);
    const std::int32_t count = OpLong(*activities, 65537);
    BuildTaskIndex(m, *plan);
    const Ref<Dispatch> tasks = GetObjectValue(*plan, "Tasks");
    // A project without activities has nothing to spread the bar over.
    const double share = count > 0 ? 85.0 / count : 0;
    double bar = 10;
    for (std::int32_t i = 1; i <= count; ++i) {
      const Ref<Dispatch> activity = OpObject(*activities, 65539, {Variant::I4(i)});
      const int updated = UpdateActivity(m, *tasks, *activity);
      if (updated == 0) continue;
      bar += share;
      const std::string id = OpText(*activity, 2);
      ReportUpdateProgress(m, bar,
                           FillPlaceholders(updated == 1 ? "Successful upate of Activity  - %x"
                                                         : "Partial upate of Activity  - %x",
                                            {id}));
    }
  } catch (const AutomationFailure& failure) {
    m.TaskIndex.clear();
    EndWithError(m, {}, "ERROR - " + FailureText(failure));
    return;
  }
  ReportUpdateProgress(m, 95, FillPlaceholders("Save Update Open Plan Project - %x", {name}));
  m.TaskIndex.clear();
  try {
    CloseOpenPlan(m, true);
  } catch (const AutomationFailure& failure) {
    ReportUpdateProgress(m, 100, "ERROR - " + FailureText(failure));
    if (m.UpdateProgressDialog != nullptr) m.UpdateProgressDialog->SetButtonCaption("Close");
    return;
  }
  ReportUpdateProgress(m, 100, "Update Complete.");
  if (m.UpdateProgressDialog != nullptr) m.UpdateProgressDialog->SetButtonCaption("Close");
}

}  // namespace quel::openplan
