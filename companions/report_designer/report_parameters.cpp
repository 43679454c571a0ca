/*
 * Turns the current user's stored appearance settings into named style sheet parameters and works
 * out where a report is written. AddAppearanceParams reads the settings one by one and passes the
 * three font texts to AddFontParams, which splits them; both add to the clsParams they are given
 * and keep no state. An unset font or colour adds nothing, while the logo falls back to a default.
 */
#include "companions/report_designer/report_parameters.h"

#include "companions/common/cls_params.h"
#include "companions/common/registry_access.h"
#include "companions/common/tool_box.h"
#include "core/text.h"

namespace quel {

void AddFontParams(clsParams& params, std::string_view name, std::string_view fontText) {
  if (fontText.empty()) return;
  const std::string prefix = MakeUpper(name);
  // Fields count from 1 and the sample in field 1 is passed over: with the name Title,
  // "Abc,Arial,10,..." gives TITLE_FONT Arial and TITLE_SIZE 10.
  params.Add(prefix + "_FONT", GetField(fontText, 2, ","));
  params.Add(prefix + "_SIZE", GetField(fontText, 3, ","));
  const bool bold = ToBool(GetField(fontText, 4, ","));
  const bool italic = ToBool(GetField(fontText, 5, ","));
  if (bold) params.Add(prefix + "_STYLE", "bold");
  if (italic) params.Add(prefix + "_STYLE", "italic");
  if (!bold && !italic) params.Add(prefix + "_STYLE", "regular");
}

void AddAppearanceParams(clsParams& params, std::string_view programKey, const std::filesystem::path& defaultLogo) {
  const std::string reports = std::string(programKey) + "\\RiskRegister\\Reports";
  const auto read = [&](std::string_view key, std::string_view value) {
    return GetRegValue(RegistryRoot::CurrentUser, reports + "\\" + std::string(key), value, "");
  };
  const std::string logo = read("Logo", "LogoDir");
  // The file is looked for on each call, so a stored path whose file has gone gives the default.
  params.Add("LOGO_DIR", !logo.empty() && FileExists(logo) ? logo : defaultLogo.string());
  AddFontParams(params, "Title", read("Fonts", "PageTableFont"));
  AddFontParams(params, "Table_header", read("Fonts", "TableHeaderFont"));
  AddFontParams(params, "Table_body", read("Fonts", "TableHeaderBody"));
  const std::pair<const char*, const char*> colours[] = {{"BACKGROUND_COLOUR", "PageBackgroundColor"},
                                                         {"TITLE_BAR_COLOUR", "TableHeaderColor"},
                                                         {"TABLE_BODY_COLOUR", "TableBodyColor"},
                                                         {"BORDER_COLOUR", "TableBorderColor"}};
  for (const auto& [parameter, setting] : colours) {
    const std::string colour = read("Colors", setting);
    if (!colour.empty()) params.Add(parameter, colour);
  }
}

std::filesystem::path ReportOutputPath(std::string_view planPath, std::string_view definitionPath) {
  const std::string folder = FolderOf(planPath);
  // No separator is put in here, so FolderOf has to end with one. Plan Alpha and definition
  // Monthly give Alpha(Monthly).html.
  return folder + FileTitle(planPath) + "(" + FileTitle(definitionPath) + ").html";
}

}  // namespace quel
