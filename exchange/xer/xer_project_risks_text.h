#pragma once
// The plan's project risks text made from an XER file: one line per risk,
// its fields joined by "|" and each line ended by "\r\n". A field that
// holds a "|" or a line-end character, or begins with a double quote, is
// written in double quotes with its own quotes doubled, so every field
// reads back as it was; any other field is written as it stands.
#include <string>
#include <string_view>

namespace quel {

// Appends the field to a line, quoted when it must be.
void AppendProjectRiskField(std::string& line, std::string_view field);

}  // namespace quel
