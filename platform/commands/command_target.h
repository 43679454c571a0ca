#pragma once
// One receiver of commands (the application, the main frame, a plan's frame,
// document or view) with its handler and update tables. Entries take one id
// or an inclusive range of ids; they are searched in the order they were
// added and the first matching entry wins.
#include <functional>
#include <vector>

#include "platform/commands/command_state.h"

namespace quel {

class CommandTarget {
 public:
  using Handler = std::function<void(int id)>;
  using UpdateHandler = std::function<void(CommandState& state)>;

  void OnCommand(int id, Handler handler) { OnCommandRange(id, id, std::move(handler)); }
  void OnCommandRange(int first, int last, Handler handler);
  void OnUpdate(int id, UpdateHandler handler) { OnUpdateRange(id, id, std::move(handler)); }
  void OnUpdateRange(int first, int last, UpdateHandler handler);

  // Runs the first handler entry of the id; false when there is none.
  bool RunCommand(int id) const;
  // Runs the first update entry of the id; false when there is none.
  bool RunUpdate(CommandState& state) const;
  bool HasHandler(int id) const { return FindHandler(id) != nullptr; }
  // Whether the target has a handler or an update entry for the id.
  bool Covers(int id) const;

 private:
  struct HandlerEntry {
    int first;
    int last;
    Handler handler;
  };
  struct UpdateEntry {
    int first;
    int last;
    UpdateHandler handler;
  };
  const HandlerEntry* FindHandler(int id) const;

  std::vector<HandlerEntry> handlers_;
  std::vector<UpdateEntry> updates_;
};

}  // namespace quel
