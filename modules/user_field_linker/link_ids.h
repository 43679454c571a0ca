#pragma once
// The id that keys a link's user fields: the predecessor task's ID, "[",
// the link type's two-letter code, "]", the successor task's ID
// ("A100[fs]A200").
#include <cstdint>
#include <string>
#include <string_view>

namespace quel::userfields {

// "ss" 0, "sf" 1, "fs" 2, "ff" 3; any other text 0.
std::int32_t LinkTypeFromCode(std::string_view code);
// 0 "ss", 1 "sf", 2 "fs", 3 "ff"; any other value "".
std::string LinkTypeCode(std::int32_t type);
std::string MakeLinkId(std::string_view predecessor, std::int32_t type, std::string_view successor);

struct LinkIdParts {
  std::string predecessor;  // before the first "["
  std::string typeCode;     // the two characters after it
  std::string successor;    // after the first "]"
};
// Task IDs holding "[" or "]" do not split back into their parts.
LinkIdParts SplitLinkId(std::string_view id);

}  // namespace quel::userfields
