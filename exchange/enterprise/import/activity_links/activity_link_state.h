#pragma once
// What an enterprise import carries between its relationships, outside
// predecessors and risk-input steps: the relationships whose predecessor
// lies outside the imported projects, the early dates of those outside
// activities (each fetched once per import), and the branch and
// correlation texts waiting for every task to be in the plan.
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quel::enterprise {

// A relationship whose predecessor is in a project that was not imported.
struct ExternalLinkRecord {
  int lag = 0;          // plan periods
  int typeCode = 0;     // the enterprise type: 0 FS, 1 FF, 2 SS, 3 SF
  int drivingDate = 0;  // plan time; 0 until the outside activity is read
  std::string externalActivityObjectId;
  std::string localActivityObjectId;
};

// The early dates of an outside activity in plan time (start sense for the
// start, finish sense for the finish).
struct ExternalActivityDates {
  int earlyStart = 0;
  int earlyFinish = 0;
};

struct ActivityLinkState {
  std::vector<ExternalLinkRecord> externalLinks;
  // One entry per outside relationship, as the relationships named them.
  std::vector<std::string> externalPredecessorIds;
  // Outside activities already asked for, and those the database returned.
  std::unordered_set<std::string> fetchedExternalIds;
  // The outside activities the last project's relationships ask for first,
  // and the key of the call that asks for them.
  std::vector<std::string> wantedExternalIds;
  std::string externalCallKey;
  std::unordered_map<std::string, ExternalActivityDates> externalActivities;
  // Task index -> the text waiting for the plan's branch or correlation field.
  std::map<int, std::string> pendingBranches;
  std::map<int, std::string> pendingCorrelations;
};

}  // namespace quel::enterprise
