#pragma once
// The commands that write the active plan as a file of another kind (File
// menu "Export...", the XER and foreign-format exports) and Risk menu
// "Export Risks...", which writes the plan's risk inputs as comma-separated
// text, with "Import Risks...", which reads them back. Each is enabled while a plan is active and no edit is open.
#include <functional>

namespace quel {

class CBrenmoDoc;
class CommandTarget;

inline constexpr int kExportPlanCommand = 33086;
inline constexpr int kExportForeignCommand = 35912;
inline constexpr int kExportXerMenuCommand = 35882;
inline constexpr int kExportXerToolbarCommand = 33682;
inline constexpr int kExportXerCommand = 33681;
inline constexpr int kExportRisksCommand = 33283;
inline constexpr int kImportRisksCommand = 33282;

// `activePlan` gives the plan of the active plan window (null: none).
void RegisterPlanExportCommands(CommandTarget& target, std::function<CBrenmoDoc*()> activePlan);

// Export Risks: asks for the file, writes it, then says the export is over
// in the status bar. False when cancelled or not written.
bool ExportRisksOfPlan(CBrenmoDoc& plan);

}  // namespace quel
