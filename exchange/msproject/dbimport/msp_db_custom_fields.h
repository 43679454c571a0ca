#pragma once
// The names of a project database's task custom fields: their names from
// MSP_CONVERSIONS, the aliases the user gave them, and the full texts of
// outline codes.
#include <map>
#include <string>
#include <utility>

namespace quel {

struct MspDatabaseState;

// The alias of the field when it has one (empty when its text is missing),
// else its name; empty for a field number without either.
std::string MspResolveFieldName(const MspDatabaseState& state, long field);

// The full text of outline code `uid` from each level's parent and own
// name (`levels`: CODE_UID to OC_PARENT and OC_NAME), levels joined by
// Microsoft Project's default separator ".".
std::string MspOutlineFullName(const std::map<long, std::pair<long, std::string>>& levels, long uid);

// The field number and the code text of a MSP_OUTLINE_CODES entry kept as
// "<field number>|<full name>".
struct MspOutlineCode {
  long field = 0;
  std::string code;
};
MspOutlineCode SplitMspOutlineCode(const std::string& entry);

}  // namespace quel
