#include "tests/exchange/xml/xml_plan_test_support.h"

#include <cstdlib>

#include "exchange/xml/xml_plan_reader.h"

namespace quel {

bool ValidatesAgainstPlanSchema(const std::filesystem::path& file) {
  const std::string command =
      "xmllint --noout --nonet --schema '" + XmlPlanSchema().string() + "' '" + file.string() + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

int ImportXmlPlan(ImportTestContext& test, const std::filesystem::path& file) {
  RegisterXmlPlanReader(test.Readers());
  CImport run(test.Context(), test.Host(), test.Readers());
  ImportOptions options;
  options.saveAsTarget = test.Files() / "imported.plan";
  return run.Import(file, false, options);
}

}  // namespace quel
