#pragma once
// The companions' style-sheet run: text parameters passed as strings,
// documents passed as node-set parameters (served to the sheet under a
// private address), EXSLT functions (dyn:evaluate among them); the sheet
// writes no file and reaches no network.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/xml/xsl_parameter.h"

namespace quel {

struct NodeSetParameter {
  std::string name;
  std::string documentXml;
};

// The bytes the sheet produced in its output encoding; the outcome says
// what failed.
StyleSheetRun RunCompanionStyleSheet(const std::string& inputXml, const std::filesystem::path& styleSheet,
                                     const std::vector<xslParameterStruct>& textParameters,
                                     const std::vector<NodeSetParameter>& nodeSets);

}  // namespace quel
