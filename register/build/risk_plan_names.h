#pragma once
// The files a build writes beside the source plan: "<stem>-<plan name>.plan"
// and the name the mitigating tasks would be de-merged to.
#include <filesystem>
#include <string_view>

namespace quel {

std::filesystem::path ImpactedPlanPath(const std::filesystem::path& source, std::string_view planName);
std::filesystem::path MitigatingTasksPath(const std::filesystem::path& source, std::string_view planName);
// The file name or the whole path is longer than the system takes.
bool IsImpactedPlanPathTooLong(const std::filesystem::path& target);

}  // namespace quel
