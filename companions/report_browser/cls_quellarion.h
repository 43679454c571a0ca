#pragma once
// The report browser's link to the running main program: its Application
// object (connected to, never started), the plan active when the latest
// report arrived (the working plan) and the plan recorded for the tab shown
// (the selected plan). Every action on a plan first checks that the program
// still shows the plan the report came from.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/automation/dispatch.h"

namespace quel {
class IPrompt;
}

namespace quel::reportbrowser {

// What the link needs besides the program: its messages, a connection, the
// main program's commands and its window.
struct QuellarionLinkPorts {
  IPrompt& prompt;
  // The running program's Application object; none when no program runs or
  // it does not answer in time.
  std::function<Ref<Dispatch>()> connect;
  // Sends a command to the program and waits (within a limit) until it ran.
  std::function<bool(int command)> sendMainCommand;
  // Asks the program to come forward; the name of its window's screen,
  // none when it did not answer.
  std::function<std::optional<std::string>()> bringMainWindowForward;
  // The browser window's own screen, and minimising it.
  std::function<std::string()> ownScreen;
  std::function<void()> minimiseBrowser;
};

inline constexpr int kClearBookmarksCommand = 33585;

class clsQuellarion {
 public:
  // `profileKey` is the program's settings key ("" without a working key).
  clsQuellarion(QuellarionLinkPorts ports, std::string_view profileKey);

  void SetActiveQuellarionPlan();
  void SetSelectedPlan(Ref<Dispatch> objSelPlan) { selectedPlan_ = std::move(objSelPlan); }
  const Ref<Dispatch>& GetSelectedPlan() const { return selectedPlan_; }
  // The plan the shown report came from: the selected plan, or before any
  // tab switch the working plan.
  const Ref<Dispatch>& ReportPlan() const { return selectedPlan_ ? selectedPlan_ : workingPlan_; }
  Ref<Dispatch> GetActivePlanObject();
  const Ref<Dispatch>& GetWorkingPlanObject() const { return workingPlan_; }
  std::string GetActivePlanTitle();
  Ref<Dispatch> GetQuellyObject();
  bool GetQuellyExist() const { return installed_; }

  std::string GetBookmarkedTasks();
  void ClearBookmarks();
  bool HighlightTask(const std::string& strTaskId);
  bool BkmarkTsk(const Ref<Dispatch>& objTask, const std::string& strTaskId, bool bBookmark);
  std::string GetHtmlTaskInfo(const std::string& strTaskId);

  // A plan's path; "" when the plan is none or does not answer.
  static std::string PlanPath(const Ref<Dispatch>& plan);

 private:
  bool Connect();
  Ref<Dispatch> CheckedPlan();
  void Tell(const std::string& text, int icon);
  QuellarionLinkPorts ports_;
  Ref<Dispatch> application_;
  Ref<Dispatch> workingPlan_;
  Ref<Dispatch> selectedPlan_;
  bool installed_ = false;
};

// The eight lines of a task's main data, joined by CR LF.
std::string FormatHtmlTaskInfo(const std::string& id, const std::string& description, long type,
                               long remainingDuration, const std::string& start, const std::string& actualStart,
                               const std::string& finish, const std::string& actualFinish);

}  // namespace quel::reportbrowser
