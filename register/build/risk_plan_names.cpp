#include "register/build/risk_plan_names.h"

#include <climits>
#include <string>

#include "core/resource_strings.h"
#include "register/string_ids.h"

namespace quel {
namespace {

// The system's own limits: a file name of NAME_MAX bytes, a path shorter
// than PATH_MAX bytes (with its terminating zero).
#ifdef NAME_MAX
constexpr std::size_t kFileNameLimit = NAME_MAX;
#else
constexpr std::size_t kFileNameLimit = 255;
#endif
#ifdef PATH_MAX
constexpr std::size_t kPathLimit = PATH_MAX;
#else
constexpr std::size_t kPathLimit = 4096;
#endif

std::filesystem::path BesideSource(const std::filesystem::path& source, const std::string& name) {
  return source.parent_path() / name;
}

}  // namespace

std::filesystem::path ImpactedPlanPath(const std::filesystem::path& source, std::string_view planName) {
  return BesideSource(source, source.stem().string() + "-" + std::string(planName) + ".plan");
}

std::filesystem::path MitigatingTasksPath(const std::filesystem::path& source, std::string_view planName) {
  return BesideSource(source, source.stem().string() + "-" + std::string(planName) + "-" +
                                  LoadResString(kStrMitigatingTasksFile) + ".plan");
}

bool IsImpactedPlanPathTooLong(const std::filesystem::path& target) {
  return target.filename().native().size() > kFileNameLimit || target.native().size() >= kPathLimit;
}

}  // namespace quel
