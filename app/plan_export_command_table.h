#pragma once
// The commands that write the active plan as a file of another kind (File
// menu "Export...", the XER and foreign-format exports) and Risk menu
// "Export Risks...", which writes the plan's risk inputs as comma-separated
// text, with "Import Risks...", which reads them back, as handlers of the
// plan's command table. Each is enabled while no edit is open and no risk
// analysis runs.

namespace quel {

class CBrenmoDoc;
class CommandTarget;
struct DocumentCommandHandlers;

inline constexpr int kExportPlanCommand = 33086;
inline constexpr int kExportForeignCommand = 35912;
inline constexpr int kExportXerMenuCommand = 35882;
inline constexpr int kExportXerToolbarCommand = 33682;
inline constexpr int kExportXerCommand = 33681;
inline constexpr int kExportRisksCommand = 33283;
inline constexpr int kImportRisksCommand = 33282;

void AddPlanExportCommandHandlers(DocumentCommandHandlers& handlers, CBrenmoDoc& plan);
// The export commands of the plan alone on the target.
void RegisterPlanExportCommands(CommandTarget& target, CBrenmoDoc& plan);

// Export Risks: asks for the file, writes it, then says the export is over
// in the status bar. False when cancelled or not written.
bool ExportRisksOfPlan(CBrenmoDoc& plan);

}  // namespace quel
