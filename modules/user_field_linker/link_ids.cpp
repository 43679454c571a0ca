/*
 * Converts link types to and from their two-letter codes and joins or splits link ids; a code's
 * position in the one table is its type number, so both directions agree.
 */
#include "modules/user_field_linker/link_ids.h"

namespace quel::userfields {

namespace {

constexpr const char* kLinkTypeCodes[] = {"ss", "sf", "fs", "ff"};

}  // namespace

std::int32_t LinkTypeFromCode(std::string_view code) {
  for (std::int32_t type = 0; type < 4; ++type)
    if (code == kLinkTypeCodes[type]) return type;
  return 0;
}

std::string LinkTypeCode(std::int32_t type) { return type >= 0 && type < 4 ? kLinkTypeCodes[type] : ""; }

std::string MakeLinkId(std::string_view predecessor, std::int32_t type, std::string_view successor) {
  return std::string(predecessor) + "[" + LinkTypeCode(type) + "]" + std::string(successor);
}

// A text without brackets goes wholly into the predecessor: "A100" gives "A100" and two empty
// parts, because substr up to npos takes everything.
LinkIdParts SplitLinkId(std::string_view id) {
  LinkIdParts parts;
  const std::size_t open = id.find('[');
  parts.predecessor = std::string(id.substr(0, open));
  if (open != std::string_view::npos) parts.typeCode = std::string(id.substr(open + 1, 2));
  const std::size_t close = id.find(']');
  if (close != std::string_view::npos) parts.successor = std::string(id.substr(close + 1));
  return parts;
}

}  // namespace quel::userfields
