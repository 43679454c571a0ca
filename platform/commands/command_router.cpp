/*
 * Finds who answers a command and runs it, either at once through Execute or later through the
 * posted queue, which also ends in Execute. All lookups share WalkRoute, so state and execution
 * follow the same order of targets.
 */
#include "platform/commands/command_router.h"

#include "platform/commands/command_target.h"

namespace quel {

CommandRouter::CommandRouter(CommandTarget& mainFrame, CommandTarget& application)
    : mainFrame_(mainFrame), application_(application) {}

// Stops at the first target whose visit returns true; null targets are skipped.
template <typename Visit>
bool CommandRouter::WalkRoute(const ActivePlanTargets& plan, Visit visit) const {
  for (CommandTarget* target : {plan.view, plan.document, plan.frame, &mainFrame_, &application_}) {
    if (target != nullptr && visit(*target))
      return true;
  }
  return false;
}

CommandState CommandRouter::QueryState(int id) const {
  CommandState state(id, editBarEditing_ && editBarEditing_());
  const ActivePlanTargets plan = ActivePlan();
  // Checked before the walk, so that no later target can enable or take over a command the held
  // view covers.
  if (plan.viewHeld && plan.view != nullptr && plan.view->Covers(id)) {
    state.Enable(false);
    return state;
  }
  if (WalkRoute(plan, [&](const CommandTarget& target) { return target.RunUpdate(state); }))
    return state;
  state.Enable(WalkRoute(plan, [id](const CommandTarget& target) { return target.HasHandler(id); }));
  return state;
}

bool CommandRouter::HasCommand(int id) const {
  return WalkRoute(ActivePlan(), [id](const CommandTarget& target) { return target.HasHandler(id); });
}

bool CommandRouter::Execute(int id) {
  if (!QueryState(id).enabled)
    return false;
  // An update entry alone can enable a command that nobody handles; then this is false and no
  // refresh follows.
  const bool ran = WalkRoute(ActivePlan(), [id](const CommandTarget& target) { return target.RunCommand(id); });
  if (ran && stateChanged_)
    stateChanged_();
  return ran;
}

void CommandRouter::Post(int id) {
  const bool wasEmpty = posted_.empty();
  posted_.push_back(id);
  // No wake is needed during a run, because its loop picks up the new command.
  if (wasEmpty && !runningPosted_ && postWake_)
    postWake_();
}

void CommandRouter::RunPostedCommands() {
  if (runningPosted_)
    return;  // the outer run takes the rest in order
  struct RunningFlag {
    bool& flag;
    explicit RunningFlag(bool& f) : flag(f) { flag = true; }
    ~RunningFlag() { flag = false; }
  } running(runningPosted_);
  while (!posted_.empty()) {
    const int id = posted_.front();
    // Removed before it runs, so the handler sees just the commands still waiting.
    posted_.pop_front();
    Execute(id);
  }
}

}  // namespace quel
