#pragma once
// The fields an export asks for, by export method and by the version of the
// enterprise interface an installation stands for. A version is compared by
// its leading number (so "10.2" is version 10, not 1) and, where a list
// names one, by the number after the first point.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/enterprise/session/interface_version.h"

namespace quel::enterprise {

// True for the interface versions whose activity exports take additional
// fields (4 to 6).
bool TakesAdditionalFields(std::string_view version);

// The names in list order; none where the version has no list (every mapped
// field is then written). "exportActivities" of the versions 4 to 6 appends
// `additional` after its list.
std::optional<std::vector<std::string>> ExportFieldNames(std::string_view exportMethod, std::string_view version,
                                                         const std::vector<std::string>& additional = {});

}  // namespace quel::enterprise
