#include "exchange/enterprise/import/bridge_version_check.h"

#include <charconv>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "exchange/string_ids.h"
#include "platform/profile/profile.h"

namespace quel::enterprise {

namespace version_check {

constexpr std::string_view kVersionKey = "JavaAPIVersionNumber";

// The texts' first placeholder holds a caption the program leaves empty;
// the blank it leaves is dropped.
std::string VersionMessage(unsigned int id, std::initializer_list<FormatArg> args) {
  std::string text = FormatText(LoadResString(id), args);
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  return text;
}

}  // namespace version_check

using namespace version_check;

double LeadingVersionNumber(std::string_view version) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(version.data(), version.data() + version.size(), value);
  (void)end;
  return error == std::errc() ? value : 0.0;
}

BridgeVersionVerdict JudgeBridgeVersion(ImporterVersion importer, std::string_view stored, std::string_view version) {
  BridgeVersionVerdict verdict;
  verdict.storeText = std::string(version);
  std::string known(stored);
  if (known.empty()) {
    if (!version.empty() && version.front() == '3') {
      verdict.message = VersionMessage(kStrVantryOldInterfaceVersion, {"", version});
      if (importer == ImporterVersion::V4) {
        verdict.goOn = false;
        return verdict;
      }
    }
    known = std::string(version);
  }
  if (known != version) {
    verdict.message = VersionMessage(kStrVantryInterfaceVersionChanged, {"", known, version});
    if (importer == ImporterVersion::V4) {
      verdict.goOn = false;
      return verdict;
    }
  }
  if (importer == ImporterVersion::V6) verdict.apiVersion = LeadingVersionNumber(version);
  return verdict;
}

BridgeVersionVerdict CheckStoredBridgeVersion(Profile& profile, ImporterVersion importer, std::string_view version) {
  const std::string stored = profile.GetProfileString(kVantrySection, kVersionKey, "");
  BridgeVersionVerdict verdict = JudgeBridgeVersion(importer, stored, version);
  if (!verdict.storeText.empty()) profile.WriteProfileString(kVantrySection, kVersionKey, verdict.storeText);
  return verdict;
}

}  // namespace quel::enterprise
