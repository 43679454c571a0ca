/*
 * Holds a target's two tables and answers lookups by command id. Both are scanned from the front,
 * so a single id meant to differ from a range around it must be added before that range.
 */
#include "platform/commands/command_target.h"

#include <algorithm>

namespace quel {

void CommandTarget::OnCommandRange(int first, int last, Handler handler) {
  handlers_.push_back({first, last, std::move(handler)});
}

void CommandTarget::OnUpdateRange(int first, int last, UpdateHandler handler) {
  updates_.push_back({first, last, std::move(handler)});
}

// The pointer leads into the table and is valid until the next entry is added.
const CommandTarget::HandlerEntry* CommandTarget::FindHandler(int id) const {
  auto found = std::find_if(handlers_.begin(), handlers_.end(),
                            [id](const HandlerEntry& entry) { return entry.first <= id && id <= entry.last; });
  return found == handlers_.end() ? nullptr : &*found;
}

// True for an update entry alone as well, which lets the router disable commands the view merely
// shows.
bool CommandTarget::Covers(int id) const {
  return HasHandler(id) || std::any_of(updates_.begin(), updates_.end(), [id](const UpdateEntry& entry) {
           return entry.first <= id && id <= entry.last;
         });
}

bool CommandTarget::RunCommand(int id) const {
  const HandlerEntry* entry = FindHandler(id);
  if (entry == nullptr)
    return false;
  // A copy: the handler may add entries to this very table.
  Handler handler = entry->handler;
  // The handler gets the id, so one entry for a range can tell its commands apart.
  handler(id);
  return true;
}

bool CommandTarget::RunUpdate(CommandState& state) const {
  const int id = state.m_nID;
  auto found = std::find_if(updates_.begin(), updates_.end(),
                            [id](const UpdateEntry& entry) { return entry.first <= id && id <= entry.last; });
  if (found == updates_.end())
    return false;
  found->handler(state);
  return true;
}

}  // namespace quel
