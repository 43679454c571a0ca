/*
 * Gives the XML plan tests their shared steps: checking a file with the xmllint command, saving a
 * plan through the XML writer, and importing a file through the driver.
 */
#include "tests/exchange/xml/xml_plan_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "document/brenmo_doc.h"
#include "exchange/xml/xml_plan_foreign_writer.h"
#include "exchange/xml/xml_plan_reader.h"

namespace quel {

bool ValidatesAgainstPlanSchema(const std::filesystem::path& file) {
  const std::string command =
      "xmllint --noout --nonet --schema '" + XmlPlanSchema().string() + "' '" + file.string() + "' 2>/dev/null";
  // Zero is xmllint's result for a valid file. Its messages are discarded, and a missing xmllint
  // also counts as false.
  return std::system(command.c_str()) == 0;
}

std::filesystem::path SavePlnx(ImportTestContext& test, CBrenmoDoc& plan, const std::string& name) {
  XmlPlanForeignWriter writer;
  plan.SetForeignWriter(&writer);
  const std::filesystem::path file = test.Files() / name;
  EXPECT_TRUE(plan.OnSaveDocument(file));
  // Detached before returning, because the writer lives only as long as this call.
  plan.SetForeignWriter(nullptr);
  return file;
}

int ImportXmlPlan(ImportTestContext& test, const std::filesystem::path& file) {
  RegisterXmlPlanReader(test.Readers());
  CImport run(test.Context(), test.Host(), test.Readers());
  ImportOptions options;
  options.saveAsTarget = test.Files() / "imported.plan";
  return run.Import(file, false, options);
}

}  // namespace quel
