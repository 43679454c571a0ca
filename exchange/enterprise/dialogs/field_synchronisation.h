#pragma once
// Bringing the stored import mappings of one enterprise database up to date
// with the database: the activity and project user-field types, the
// activity code types (global ones, and in import mode those of the
// import's projects and of their parent EPS nodes) and the constant
// entries, keeping every mapping value and every earlier selection whose
// ObjectId still exists. Everything is read from the bridge first; the
// profile is rewritten in one write only when every read succeeded, so a
// failure half-way leaves the stored mappings as they were.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/enterprise/bridge/bridge_client.h"

namespace quel {
class Profile;
}

namespace quel::enterprise {

struct FieldSynchronisation {
  // Import mode: the import's projects (their code types and their EPS
  // nodes' come too); empty: settings mode (the global code types only).
  std::vector<int> projectObjectIds;
  std::function<std::filesystem::path(std::string_view prefix)> workingFile;
};

struct FieldSynchronisationResult {
  bool failed = false;
  // The failures to show, in order.
  std::vector<std::string> messages;
  // Each code type's owner: the ObjectId of its project or EPS node, empty
  // for a global one.
  std::map<std::string, std::string> codeTypeScopes;
  // Import mode: the EPS nodes above the import's projects, nearest first.
  std::vector<int> ancestorEps;
};

// The bridge must be connected to `database`.
FieldSynchronisationResult SynchronizeEnterpriseFields(Profile& profile, BridgeClient& bridge,
                                                       const std::string& database,
                                                       const FieldSynchronisation& scope);

}  // namespace quel::enterprise
