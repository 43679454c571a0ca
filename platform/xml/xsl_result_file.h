#pragma once
// A style sheet's result tree written straight into its file.
#include <filesystem>
#include <string>
#include <string_view>

struct _xmlDoc;
struct _xsltStylesheet;

namespace quel {

// Writes the result as the sheet's output settings say, followed by
// `trailer`, through a temporary file renamed once complete: the bytes the
// string form of the result would hold, without building that string (an
// empty result gives the trailer alone). An earlier file stays whole on any
// failure, which `error` names.
bool SaveStyleSheetResultToFile(_xmlDoc* result, _xsltStylesheet* sheet, const std::filesystem::path& output,
                                std::string_view trailer, std::string& error);

}  // namespace quel
