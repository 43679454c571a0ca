#pragma once
// The companions' style-sheet run: text parameters passed as strings,
// documents passed as node-set parameters (served to the sheet under a
// private address), EXSLT functions (dyn:evaluate among them); the sheet
// writes no file and reaches no network.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/xsl_parameter.h"

struct _xmlDoc;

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

// The same over a document the caller holds (left as it was), its result
// written straight into `output` and followed by `trailer`, through a
// temporary file renamed once complete; the run's text stays empty.
StyleSheetRun RunCompanionStyleSheetToFile(_xmlDoc* input, const std::filesystem::path& styleSheet,
                                           const std::vector<xslParameterStruct>& textParameters,
                                           const std::vector<NodeSetParameter>& nodeSets,
                                           const std::filesystem::path& output, std::string_view trailer);

// The same over a source and a sheet the caller has parsed (and reported
// parse errors of): the sheet's document is taken and freed here, the
// source stays the caller's.
StyleSheetRun RunCompanionStyleSheetOn(_xmlDoc* input, _xmlDoc* sheetDocument,
                                       const std::vector<xslParameterStruct>& textParameters);

}  // namespace quel
