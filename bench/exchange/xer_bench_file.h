#pragma once
// The XER import benchmarks' generated file (tests/support, shared with the
// tests) and the choices of their runs.
#include <filesystem>

#include "tests/support/generated_xer_file.h"

namespace quel {

class ApplicationContext;

// The XER import's choices for a run in a profile beside the file (by WBS
// or not, the planning unit), and a prompt that imports every project.
void SetXerBenchChoices(ApplicationContext& context, const std::filesystem::path& file, bool byWbs, int unit);

}  // namespace quel
