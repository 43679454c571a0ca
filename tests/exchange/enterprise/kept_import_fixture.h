#pragma once
// An enterprise import whose importer the test keeps after the import ran,
// to look at its log and its lookup state beside the plan it made, over a
// database the test may change with SQL first.
#include <functional>
#include <optional>
#include <string>

#include "exchange/enterprise/load/vantry_configure.h"
#include "tests/exchange/enterprise/enterprise_import_fixture.h"

namespace quel::enterprise::testing {

class EnterpriseKeptImportTest : public EnterpriseImportTest {
 protected:
  void SetUp() override {
    EnterpriseImportTest::SetUp();
    SetInterfaceVersion(root_.path() / "vantry", "7.0.1");
  }
  void Sql(const std::string& script) { ImportedDatabase()->ExecuteScript(script); }
  // The import of the projects (ObjectIds separated by commas); null when
  // it did not run to its end. `beforeImport` runs once the importer exists.
  CBrenmoDoc* Import(const std::string& ids, ImporterVersion version = ImporterVersion::V6,
                     const std::function<void()>& beforeImport = {}) {
    ScriptLogin();
    prompt_->ScriptText(kTextPromptOk, ids);
    importer_.emplace(version, ImportSetup());
    if (beforeImport) beforeImport();
    if (importer_->Import() != 1) return nullptr;
    return importer_->NewPlan();
  }
  // The import's log lines, each ended by a line feed.
  std::string Warnings() const {
    std::string joined;
    for (const std::string& line : importer_->Log().WarningLines()) joined += line + "\n";
    return joined;
  }

  std::optional<CVantryJImport> importer_;
};

}  // namespace quel::enterprise::testing
