#pragma once
// The three commands of the cost loading matrix module: build the workbook
// for the active plan, open the module's help page, show the about box.
// Each reaches the program through its Application object.
#include <string_view>

#include "platform/automation/dispatch.h"

namespace quel::costload {

inline constexpr std::string_view kCostLoaderTitle = "Cost loading matrix";
inline constexpr std::string_view kTemplateFile = "CostEstimateTemplate.xlsx";
inline constexpr std::string_view kHelpPage = "cost_loading_matrix.html";

// The workbook "<plan name> Cost Loading Matrix.xlsx" in the user's
// documents folder, built from the template and handed to the desktop's
// spreadsheet program; every refusal and failure says why.
void createCostLoaderMatrix(Dispatch& application);
void macroCostLoaderHelp(Dispatch& application);
void macroAboutCLM();

}  // namespace quel::costload
