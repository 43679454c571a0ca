#pragma once
// Routes commands by id along the active plan window (its view, then its
// document, then its frame), then the main frame, then the application.
// A command runs in the first target that has a handler for it, and only
// while its state is enabled. Its state comes from the first target on the
// route with an update entry for it; with none, it is enabled exactly when
// some target handles it.
//
// Posted commands wait in a queue and run in posting order once the caller
// (the event loop) asks; a command posted inside a handler runs after that
// handler has returned.
#include <cstddef>
#include <deque>
#include <functional>

#include "platform/commands/command_state.h"

namespace quel {

class CommandTarget;

// The active plan window's targets; each may be null.
struct ActivePlanTargets {
  CommandTarget* view = nullptr;
  CommandTarget* document = nullptr;
  CommandTarget* frame = nullptr;
  // A long run holds the plan: the view's own commands show disabled and do
  // not run (the document's table holds its own commands).
  bool viewHeld = false;
};

class CommandRouter {
 public:
  CommandRouter(CommandTarget& mainFrame, CommandTarget& application);

  void SetActivePlanTargets(std::function<ActivePlanTargets()> provider) { activePlan_ = std::move(provider); }
  // Whether the top edit bar has an edit open; states carry the answer.
  void SetEditBarQuery(std::function<bool()> query) { editBarEditing_ = std::move(query); }
  // Called when the queue of posted commands stops being empty, so that the
  // event loop runs RunPostedCommands soon.
  void SetPostWake(std::function<void()> wake) { postWake_ = std::move(wake); }
  // Called after every command that ran, so that toolbars refresh.
  void SetStateChanged(std::function<void()> changed) { stateChanged_ = std::move(changed); }

  CommandState QueryState(int id) const;
  // Whether a target on the route has a handler that runs the command.
  bool HasCommand(int id) const;
  // Runs the command when it is enabled; true when a handler ran.
  bool Execute(int id);

  void Post(int id);
  // Runs the posted commands in order, including those posted meanwhile.
  void RunPostedCommands();
  std::size_t PostedCount() const { return posted_.size(); }

 private:
  ActivePlanTargets ActivePlan() const { return activePlan_ ? activePlan_() : ActivePlanTargets{}; }
  template <typename Visit>
  bool WalkRoute(const ActivePlanTargets& plan, Visit visit) const;

  CommandTarget& mainFrame_;
  CommandTarget& application_;
  std::function<ActivePlanTargets()> activePlan_;
  std::function<bool()> editBarEditing_;
  std::function<void()> postWake_;
  std::function<void()> stateChanged_;
  std::deque<int> posted_;
  bool runningPosted_ = false;
};

}  // namespace quel
