#pragma once
// Folders of the program folder that commands look for.
#include <filesystem>

namespace quel {

std::filesystem::path SamplesFolder(const std::filesystem::path& programFolder);
// Open Samples... is offered only when the Samples folder exists.
bool CanOpenSamples(const std::filesystem::path& programFolder);

}  // namespace quel
