#include "companions/report_browser/cls_quellarion.h"

#include <system_error>

#include "companions/common/registry_access.h"
#include "companions/report_browser/report_viewer.h"
#include "core/prompt.h"
#include "platform/automation/change_type.h"

namespace quel::reportbrowser {

namespace {

// A member's value; none when the call failed.
std::optional<Variant> LinkGet(const Ref<Dispatch>& object, std::string_view member, std::vector<Variant> args = {}) {
  if (!object) return std::nullopt;
  InvokeResult got = CallMember(*object, member, InvokeKind::PropertyGet, std::move(args));
  if (Failed(got.hr)) return std::nullopt;
  return std::move(got.value);
}

bool LinkPut(const Ref<Dispatch>& object, std::string_view member, Variant value) {
  return object && Succeeded(CallMember(*object, member, InvokeKind::PropertyPut, {std::move(value)}).hr);
}

std::optional<Variant> LinkCall(const Ref<Dispatch>& object, std::string_view member, std::vector<Variant> args = {}) {
  if (!object) return std::nullopt;
  InvokeResult got = CallMember(*object, member, InvokeKind::Method, std::move(args));
  if (Failed(got.hr)) return std::nullopt;
  return std::move(got.value);
}

std::string LinkText(const std::optional<Variant>& value) {
  if (!value) return {};
  Variant text;
  return Succeeded(ChangeType(text, *value, VT_BSTR)) ? text.TextValue() : std::string();
}

long LinkNumber(const std::optional<Variant>& value) {
  if (!value) return 0;
  Variant number;
  return Succeeded(ChangeType(number, *value, VT_I4)) ? static_cast<long>(number.IntValue()) : 0;
}

std::string LinkDate(const std::optional<Variant>& value) {
  if (!value) return {};
  Variant date;
  if (Failed(ChangeType(date, *value, VT_DATE))) return LinkText(value);
  // The general date form: the date, and the time when it is not midnight.
  Variant text;
  return Succeeded(ChangeType(text, date, VT_BSTR)) ? text.TextValue() : std::string();
}

}  // namespace

clsQuellarion::clsQuellarion(QuellarionLinkPorts ports, std::string_view profileKey) : ports_(std::move(ports)) {
  if (profileKey.empty()) return;
  const std::string folder =
      GetRegValue(RegistryRoot::CurrentUser, std::string(profileKey) + "\\Network", "Exe_Path", "-1");
  if (folder == "-1") return;
  std::error_code error;
  installed_ = std::filesystem::is_regular_file(std::filesystem::path(folder) / "VarendelRiskAnalysis", error);
}

void clsQuellarion::Tell(const std::string& text, int icon) { TellBrowserUser(ports_.prompt, text, icon); }

bool clsQuellarion::Connect() {
  if (!application_ && ports_.connect) application_ = ports_.connect();
  return static_cast<bool>(application_);
}

void clsQuellarion::SetActiveQuellarionPlan() {
  if (!application_) Connect();
  workingPlan_ = application_ ? GetActivePlanObject() : Ref<Dispatch>();
}

Ref<Dispatch> clsQuellarion::GetActivePlanObject() {
  const std::optional<Variant> plan = LinkGet(application_, "ActivePlan");
  return plan ? plan->ObjectRef() : Ref<Dispatch>();
}

std::string clsQuellarion::GetActivePlanTitle() {
  const std::optional<Variant> information = LinkGet(GetActivePlanObject(), "Information");
  return information ? LinkText(LinkGet(information->ObjectRef(), "Title")) : std::string();
}

Ref<Dispatch> clsQuellarion::GetQuellyObject() {
  if (!installed_) return {};
  Connect();
  return application_;
}

std::string clsQuellarion::PlanPath(const Ref<Dispatch>& plan) { return LinkText(LinkGet(plan, "Path")); }

Ref<Dispatch> clsQuellarion::CheckedPlan() {
  if (!application_) {
    Tell("Varendel Risk Analysis is not open anymore.  Close the Report Browser and reopen Varendel Risk Analysis and "
         "run the report again.",
         static_cast<int>(PromptIcon::Error));
    return {};
  }
  const Ref<Dispatch> active = GetActivePlanObject();
  if (!active) {
    Tell("No plan is open in Varendel Risk Analysis so you will be unable to perform this functionality.",
         static_cast<int>(PromptIcon::Error));
    return {};
  }
  if (!workingPlan_) {
    Tell("The plan the report was created from has been closed.  Reopen the plan and run the report again.",
         static_cast<int>(PromptIcon::Error));
    return {};
  }
  // The plan recorded for the tab shown, not merely the latest report's.
  // The program hands out one object per open plan, so the same object is
  // the same plan and its path need not be read; other objects compare by
  // path (a plan closed and opened again is a new object).
  const Ref<Dispatch>& reportPlan = ReportPlan();
  if (active.Get() != reportPlan.Get() && PlanPath(active) != PlanPath(reportPlan)) {
    Tell("The active plan does not correspond to this report.  Please switch back to the plan that produced this "
         "report.",
         static_cast<int>(PromptIcon::None));
    return {};
  }
  return reportPlan;
}

std::string clsQuellarion::GetBookmarkedTasks() {
  const Ref<Dispatch> plan = CheckedPlan();
  if (!plan) return {};
  return LinkText(LinkCall(plan, "GetCustomData", {Variant::Text("BookmarkTasks")}));
}

void clsQuellarion::ClearBookmarks() {
  if (CheckedPlan() && ports_.sendMainCommand) ports_.sendMainCommand(kClearBookmarksCommand);
}

bool clsQuellarion::BkmarkTsk(const Ref<Dispatch>& objTask, const std::string& strTaskId, bool bBookmark) {
  const Ref<Dispatch> plan = CheckedPlan();
  if (!plan) return false;
  if (objTask) return LinkPut(objTask, "BookMark", Variant::Bool(bBookmark));
  if (strTaskId.empty()) return false;
  const std::optional<Variant> tasks = LinkGet(plan, "Tasks");
  if (!tasks) return false;
  const std::optional<Variant> task = LinkGet(tasks->ObjectRef(), "Item", {Variant::Text(strTaskId)});
  return task && LinkPut(task->ObjectRef(), "BookMark", Variant::Bool(bBookmark));
}

bool clsQuellarion::HighlightTask(const std::string& strTaskId) {
  const Ref<Dispatch> plan = CheckedPlan();
  if (!plan) return false;
  // The view, the row lookup and the selection change no task, so neither
  // the automatic refresh nor the automatic time analysis has anything to
  // act on: both settings stay as they are without being switched off and
  // on again (which would cost four calls and a redraw of every view).
  const std::optional<Variant> view = LinkGet(plan, "ActiveView");
  const Ref<Dispatch> chart = view ? view->ObjectRef() : Ref<Dispatch>();
  if (!chart || chart->Interface().name.find("GanttChart") == std::string::npos) {
    if (view) Tell("This functionality is only available in the Bar Chart view.", static_cast<int>(PromptIcon::Information));
    return false;
  }
  const std::optional<Variant> row = LinkCall(chart, "GetTaskRow", {Variant::Text(strTaskId)});
  if (!row || LinkNumber(row) == 0) {
    if (row) Tell("Task is not in this view.", static_cast<int>(PromptIcon::Information));
    return false;
  }
  const bool selected =
      LinkCall(chart, "SetSelection", {Variant::I4(static_cast<std::int32_t>(LinkNumber(row))), Variant::I4(0), Variant::Bool(false)})
          .has_value();
  if (!selected) return false;
  if (ports_.bringMainWindowForward) {
    const std::optional<std::string> screen = ports_.bringMainWindowForward();
    if (screen && ports_.ownScreen && *screen == ports_.ownScreen() && ports_.minimiseBrowser)
      ports_.minimiseBrowser();
  }
  return true;
}

std::string clsQuellarion::GetHtmlTaskInfo(const std::string& strTaskId) {
  const Ref<Dispatch> plan = CheckedPlan();
  if (!plan) return {};
  const std::optional<Variant> tasks = LinkGet(plan, "Tasks");
  const std::optional<Variant> task = tasks ? LinkGet(tasks->ObjectRef(), "Item", {Variant::Text(strTaskId)}) : std::nullopt;
  if (!task) return {};
  const Ref<Dispatch>& t = task->ObjectRef();
  const std::optional<Variant> dates = LinkGet(t, "Dates");
  const Ref<Dispatch> d = dates ? dates->ObjectRef() : Ref<Dispatch>();
  return FormatHtmlTaskInfo(LinkText(LinkGet(t, "ID")), LinkText(LinkGet(t, "Description")),
                            LinkNumber(LinkGet(t, "TaskType")), LinkNumber(LinkGet(t, "RemainingDuration")),
                            LinkDate(LinkGet(d, "Start")), LinkDate(LinkGet(d, "ActualStart")),
                            LinkDate(LinkGet(d, "Finish")), LinkDate(LinkGet(d, "ActualFinish")));
}

std::string FormatHtmlTaskInfo(const std::string& id, const std::string& description, long type,
                               long remainingDuration, const std::string& start, const std::string& actualStart,
                               const std::string& finish, const std::string& actualFinish) {
  return "ID\t\t\t" + id + "\r\nDescription\t\t" + description + "\r\nType\t\t\t" + std::to_string(type) +
         "\r\nRemaining Duration\t" + std::to_string(remainingDuration) + "\r\nStart\t\t\t" + start +
         "\r\nActual Start\t\t" + actualStart + "\r\nFinish\t\t\t" + finish + "\r\nActual Finish\t\t" + actualFinish;
}

}  // namespace quel::reportbrowser
