#pragma once
// The parameters a report's style sheet receives from the appearance
// settings under the program key + "\RiskRegister\Reports": the logo, the
// three fonts ("sample,name,size,bold,italic") and the four colours.
#include <filesystem>
#include <string>
#include <string_view>

namespace quel {

class clsParams;

// NAME_FONT, NAME_SIZE and NAME_STYLE ("bold", then "italic", or "regular")
// of a font text; nothing for an empty text.
void AddFontParams(clsParams& params, std::string_view name, std::string_view fontText);
// LOGO_DIR (the stored logo when it names a file, else the default), the
// fonts and the colours that are set, in that order.
void AddAppearanceParams(clsParams& params, std::string_view programKey, const std::filesystem::path& defaultLogo);
// "<plan folder>/<plan name>(<definition name>).html".
std::filesystem::path ReportOutputPath(std::string_view planPath, std::string_view definitionPath);

}  // namespace quel
