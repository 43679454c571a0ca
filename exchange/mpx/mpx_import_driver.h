#pragma once
// The MPX reader of the import driver: asks for the planning unit, reads
// the file's records into the run's new plan in their fixed order and
// gives the plan its final fixes.
#include <filesystem>

namespace quel {

class ApplicationContext;
class CImport;
class CMPXImport;
class ImportReaders;
struct ChoicePromptRequest;

inline constexpr int kMpxPlanningUnitsDialog = 2069;

// Dialog 2069: one group "Planning Unit" of "&Day" (opening) and "&Hour".
ChoicePromptRequest MakeMpxPlanningUnitsRequest();
// 1 (day) or 24 (hour); 0 when the request was cancelled.
int AskMpxPlanningUnits(ApplicationContext& context);

// Nonzero when the plan was built; 0 after a cancel (no message) or a
// refusal (shown, and named with the file in the run's warnings).
int ImportMPX(CImport& run, const std::filesystem::path& path);

// The passes over a file the reader holds, from its first line to the
// final fixes: 1 when the plan was built.
int ReadMpxFile(CMPXImport& mpx);

void RegisterMpxReader(ImportReaders& readers);

}  // namespace quel
