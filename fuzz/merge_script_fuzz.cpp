// Merge scripts (.mrg) and merge entry lines: any bytes give a refused file
// with nothing read, or entries that write and read again unchanged; any
// entry line reads to an entry whose own line reads back to it.
#include <string>
#include <vector>

#include "document/merge/merge_object.h"
#include "document/merge/merge_script_file.h"
#include "fuzz/fuzz_targets.h"
#include "tests/document/document_test_context.h"

namespace quel {

void FuzzMergeScript(std::span<const std::uint8_t> input) {
  static DocumentTestContext context;  // the string table
  const std::string bytes(reinterpret_cast<const char*>(input.data()), input.size());
  MergeScript script;
  std::string error;
  if (!MergeScriptFromBytes(bytes, script, error)) {
    if (!script.entries.empty() || error.empty()) FuzzFailure("a refused script kept entries or gave no reason");
  } else {
    MergeScript again;
    if (!MergeScriptFromBytes(MergeScriptToBytes(script), again, error)) FuzzFailure("a written script was refused");
    if (again.entries.size() != script.entries.size()) FuzzFailure("a written script lost entries");
    for (std::size_t i = 0; i < script.entries.size(); ++i) {
      if (again.entries[i].GetStoredLine() != script.entries[i].GetStoredLine()) FuzzFailure("an entry changed");
    }
  }
  const CMergeObject entry(bytes);
  if (!(CMergeObject(entry.GetStoredLine()) == entry)) FuzzFailure("a merge entry's line did not read back");
}

std::vector<std::string> MergeScriptSeeds() {
  DocumentTestContext context;
  MergeScript script;
  script.target = kMergeToCurrentPlan;
  CMergeScriptObject entry;
  entry.path = "/plans/a.plan";
  entry.nameText = "P1-";
  script.entries = {entry, entry};
  CMergeObject merged;
  merged.id = 1;
  merged.originalPath = "/plans/a#1|x.plan";
  merged.password = "pw";
  return {MergeScriptToBytes(script), merged.GetStoredLine(),
          "2\tC:\\A||^||1.pln\tP1-\t\t\t-2\t0\t0\t\t1\t\t\t\t\t\t\t\tclear\t1\t-5\t1\t1\t1"};
}

}  // namespace quel
