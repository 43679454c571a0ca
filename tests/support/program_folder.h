#pragma once
// The build's program folder: the test programs are built into it, beside
// the program, its Templates/, Samples/, Others/ and Help/.
#include <filesystem>

namespace quel {

std::filesystem::path BuildProgramFolder();

}  // namespace quel
