#pragma once
// Shared by the XML plan file tests: the schema check by the command-line
// validator and the import of a file through the driver.
#include <filesystem>
#include <string>

#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/support/source_tree.h"

namespace quel {

class CBrenmoDoc;

inline std::filesystem::path XmlPlanSchema() { return SourceTreePath("resources") / "QuellarionSchema.xsd"; }

// True when the file is well-formed and valid against our schema.
bool ValidatesAgainstPlanSchema(const std::filesystem::path& file);

// Saves the plan as an XML plan file of that name in the test's folder.
std::filesystem::path SavePlnx(ImportTestContext& test, CBrenmoDoc& plan, const std::string& name);

// Imports the file with the XML plan reader registered: the reader's result.
int ImportXmlPlan(ImportTestContext& test, const std::filesystem::path& file);

}  // namespace quel
