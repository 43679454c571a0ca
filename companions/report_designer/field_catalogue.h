#pragma once
// The report field catalogue: the lookup file of report levels and their
// fields, completed from the plan's register (its impacts, user fields and
// the values its risks hold), and read into the level catalogue.
#include <filesystem>
#include <string>
#include <vector>

#include "companions/report_designer/cls_level.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {

// The most levels that can carry a filter: the window has five grids.
inline constexpr int kFilterGridCount = 5;

// The lookup file below the program folder.
std::filesystem::path ReportLookupFile(const std::filesystem::path& programFolder);

// Loads the lookup file into `lookup` and adds the register's fields and
// listed values; false when the file cannot be loaded.
bool BuildFieldCatalogue(CXmlDocumentWrapper& lookup, const CXmlNodeWrapper& registerRoot,
                         const std::filesystem::path& programFolder);
// Each node's text once, the first form met of texts equal without regard
// to case, in document order; empty texts are left out.
std::vector<std::string> DistinctTexts(const CXmlNodeListWrapper& nodes);

struct LevelCatalogue {
  clsLevels levels;
  int filterGridCount = 0;
  // Why the catalogue cannot be used; empty when it can.
  std::string problem;
};

// The level catalogue of the lookup's search levels, in their order; the
// n-th filter level gets grid n. A level without fields or no search level
// at all makes a problem; filter levels past the fifth are read as levels
// without filter (told on standard error).
LevelCatalogue ReadLevelCatalogue(const CXmlDocumentWrapper& lookup);

}  // namespace quel
