#pragma once
// What an import does when the enterprise interface's version differs from
// the one of the last import: the version 6 importer warns and goes on, the
// version 4 importer stops. The version is stored either way, so a change
// is met only once.
#include <string>
#include <string_view>

namespace quel {
class Profile;
}

namespace quel::enterprise {

enum class ImporterVersion { V4, V6 };

struct BridgeVersionVerdict {
  bool goOn = true;
  // Shown with the warning icon; on a stop it is the text the import aborts
  // with. Empty: nothing to show.
  std::string message;
  // Written to "JavaAPIVersionNumber" (empty: nothing written).
  std::string storeText;
  // The leading number of the version ("7.0.1" gives 7.0); 0 for version 4.
  double apiVersion = 0.0;
};

BridgeVersionVerdict JudgeBridgeVersion(ImporterVersion importer, std::string_view stored, std::string_view version);

// The stored version in the profile's "Varendel" section, judged and
// stored again.
BridgeVersionVerdict CheckStoredBridgeVersion(Profile& profile, ImporterVersion importer, std::string_view version);

// The leading number of a version text; 0 when it starts with none.
double LeadingVersionNumber(std::string_view version);

}  // namespace quel::enterprise
