#pragma once
// What a merged task needs beside itself, copied from the plan it comes
// from into the plan it goes to: calendars by name, resources by ID (their
// calendars found by name), each only when the receiving plan lacks it.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace quel {

class CBrenmoDoc;

// `only`: the names (IDs) to copy when present; null for all.
void CopyMissingCalendars(CBrenmoDoc& target, const CBrenmoDoc& source, const std::set<std::string>* only);
void CopyMissingResources(CBrenmoDoc& target, const CBrenmoDoc& source, const std::set<std::string>* only);

// A link from a task of one merged plan to a task of another, as the plan
// written back by de-merge keeps it (plan data "MergeCrossLinks"): the
// other plan's path and both task IDs without their merge texts.
struct MergeCrossLink {
  std::string otherPlan;
  std::string fromId;
  std::string toId;
  int kind = 0;
  int lag = 0;
};
void StoreMergeCrossLinks(CBrenmoDoc& plan, const std::vector<MergeCrossLink>& links);
// The links a plan keeps; a line that does not read whole is left out.
std::vector<MergeCrossLink> ReadMergeCrossLinks(CBrenmoDoc& plan);

// The file's modification, in seconds since 1970; 0 when it has none.
std::int64_t MergeFileSeconds(const std::string& file);

}  // namespace quel
