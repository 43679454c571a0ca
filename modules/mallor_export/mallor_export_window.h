#pragma once
// "Export to Mallor Project" as the program's dialog drives it: what the
// dialog opens with and Save with what the user typed, which says whether
// the dialog stays open. While Save runs, the dialog hides itself and holds
// the program's windows through the hooks it passes.
#include <functional>
#include <string>
#include <string_view>

#include "modules/common/module_window.h"

namespace quel::mallor {

inline constexpr std::string_view kMallorExportFormName = "frmMallorExport";
inline constexpr const char* kMallorExportTitle = "Export to Mallor Project";

struct MallorExportInputs {
  std::string projectName;
  std::string userName;
  bool deleteExisting = false;
};

enum class MallorExportOutcome { StayOpen, Close };

// What the dialog does for the run; either may be empty.
struct MallorExportDialogHooks {
  // Once the file is written and the names are remembered.
  std::function<void()> hide;
  // True while the batch program runs: the program's commands are greyed
  // and its windows only repaint; false gives them back.
  std::function<void(bool)> holdProgram;
};

class MallorExportWindow : public ModuleWindow {
 public:
  std::string_view FormName() const override { return kMallorExportFormName; }
  // On activation: the older planner's project folder is read again and
  // the remembered names are given for the two boxes.
  virtual MallorExportInputs Activate() = 0;
  virtual MallorExportOutcome Save(const MallorExportInputs& inputs, const MallorExportDialogHooks& hooks) = 0;
};

}  // namespace quel::mallor
