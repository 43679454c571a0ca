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

// What the temporary name adds: a leading dot, a mark and a unique part.
constexpr std::size_t kTemporaryNameExtra = 16;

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
  // The file is written under a temporary name beside it first: that name
  // must fit as well.
  const std::size_t name = target.filename().native().size() + kTemporaryNameExtra;
  return name > kFileNameLimit || target.native().size() + kTemporaryNameExtra >= kPathLimit;
}

}  // namespace quel
