#pragma once
// The ".mrg" merge script file: archive texts (wide strings), in order the
// header, the options "target#re-create cross links#count" and one stored
// line per script entry.
#include <filesystem>
#include <string>
#include <vector>

#include "document/merge/merge_script_object.h"

namespace quel {

class ApplicationContext;

// Target of a merge: a new plan, or the plan open now.
inline constexpr int kMergeToNewPlan = 0;
inline constexpr int kMergeToCurrentPlan = 1;

struct MergeScript {
  int target = kMergeToNewPlan;
  bool recreateCrossLinks = false;
  std::vector<CMergeScriptObject> entries;
};

std::string MergeScriptToBytes(const MergeScript& script);
// False with `error` ("Invalid  file format!") and an empty script when the
// header is not a merge script's. A file cut short, or counting more entries
// than it holds, gives the entries present.
bool MergeScriptFromBytes(std::string bytes, MergeScript& script, std::string& error);

// The same through a file; a failed save leaves the old file as it was.
bool SaveMergeScript(const std::filesystem::path& file, const MergeScript& script, std::string& error);
// A file that cannot be read gives the reason in `error`.
bool LoadMergeScript(ApplicationContext& context, const std::filesystem::path& file, MergeScript& script,
                     std::string& error);

}  // namespace quel
