#pragma once
// The names the UN/CEFACT exchange gives its files: the plan an import
// makes beside the user's plans, and the export's target with its
// extension.
#include <string>
#include <string_view>

namespace quel::cefact {

// The file name without folder and extension: up to the last "." of the
// name, or all of it when it has none ("Site.North.xml" gives "Site.North").
std::string FileBaseName(std::string_view path);

// "<plans folder>/<base>.plnx" for the chosen UN/CEFACT file.
std::string ImportedPlanPath(std::string_view plansFolder, std::string_view chosenFile);

// The save dialog's answer with ".xml" appended unless it already ends so
// (case counts: "X.XML" gives "X.XML.xml"). A cancelled dialog (empty)
// gives "", never a bare ".xml".
std::string ExportTargetPath(std::string_view chosen);

}  // namespace quel::cefact
