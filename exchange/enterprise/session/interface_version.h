#pragma once
// The version of the enterprise interface an installation stands for, as
// the bridge reports it: the bootstrap file's "version" ("7.0.1"), or the
// oldest interface's "3.5.1" when it names none.
#include <optional>
#include <string>
#include <string_view>

namespace quel::enterprise {

inline constexpr std::string_view kOldestInterfaceVersion = "3.5.1";

// The leading number of a version text ("7.0.1" 7, "10.2" 10); none when
// it does not begin with a digit.
std::optional<long> MajorVersion(std::string_view version);

// Part `index` (0 major, 1 minor, 2 revision, 3 build) of a version text of
// points and numbers: its leading number in decimal, "0" where the text has no
// such part or it holds no number.
std::string VersionNumberPart(std::string_view version, int index);

}  // namespace quel::enterprise
