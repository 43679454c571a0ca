#pragma once
// The Gantt view's Edit > Find in Columns... (Ctrl+F): opens the program's
// one find dialog over the active Gantt view through its port.
#include <functional>

namespace quel {

class CommandTarget;
class CViewBarchart;

inline constexpr int kFindInColumnsCommand = 57636;

// Shows the find dialog (made on first use) and makes the view its target.
class IFindInColumnsPort {
 public:
  virtual ~IFindInColumnsPort() = default;
  virtual void OpenFindInColumns(CViewBarchart& view) = 0;

 protected:
  IFindInColumnsPort() = default;
  IFindInColumnsPort(const IFindInColumnsPort&) = default;
  IFindInColumnsPort& operator=(const IFindInColumnsPort&) = default;
};

// `activeBarchart` gives the plan window's active Gantt view, or null; the
// command is on while there is one.
void RegisterBarchartFindCommand(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart,
                                 IFindInColumnsPort& port);

}  // namespace quel
