#pragma once
// The add-in's options kept with a project: "Name=value." entries in the
// project's keywords text ("QuellarionUnit=Day."), so that they travel with
// the file to the main program. Names and the closing "." are found without
// regard to case.
#include <string>
#include <string_view>

namespace quel {

class IAddinHost;

inline constexpr char kQuellarionUnitOption[] = "QuellarionUnit";

// The value after the first "name=" up to the next "."; the default when
// the name is missing, not followed by "=", or the value has no ".".
std::string ReadOptionFromText(std::string_view keywords, std::string_view name, std::string_view defaultValue);
// Every old entry replaced by "name=value.", or that entry appended.
std::string WriteOptionIntoText(std::string_view keywords, std::string_view name, std::string_view value);

// The same on the host's active project; without one the default, and
// writing does nothing.
std::string ReadProjectOption(IAddinHost& host, std::string_view name, std::string_view defaultValue);
void WriteProjectOption(IAddinHost& host, std::string_view name, std::string_view value);

}  // namespace quel
