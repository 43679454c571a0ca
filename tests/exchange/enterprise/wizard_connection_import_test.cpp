// The connection the wizard sets up is the one an import uses: the settings
// made by `vantry-db ... --configure` are removed, the wizard's pages are
// gone through in local mode onto the installation, and the import then
// reaches the database through the bridge with what Finish wrote.
#include <gtest/gtest.h>

#include "companions/vantry_wizard/connection_settings.h"
#include "companions/vantry_wizard/wizard_steps.h"
#include "tests/exchange/enterprise/enterprise_import_fixture.h"

namespace quel::enterprise {
namespace {

using WizardConnectionTest = testing::EnterpriseImportTest;

TEST_F(WizardConnectionTest, AnImportConnectsWithTheSettingsTheWizardWrote) {
  profile_->DeleteSection("Varendel");
  {
    vantrywizard::clsRegistry record(*profile_);
    vantrywizard::WizardFlow flow(record, root_.path() / "program");
    flow.controls.v5Api = true;  // the integration interface, local
    while (flow.Page() != vantrywizard::kApiLocalPage) ASSERT_FALSE(flow.Next());
    flow.controls.apiLocal = database_.parent_path().string();
    while (flow.Page() != vantrywizard::kFinishedPage) ASSERT_FALSE(flow.Next());
    ASSERT_FALSE(flow.SaveConnection(root_.path() / "config" / "quellarion.ini"));
  }
  ScriptLogin();
  prompt_->ScriptText(kTextPromptOk, "101");
  CVantryJImport importer(ImporterVersion::V6, ImportSetup());
  EXPECT_EQ(importer.Import(), 1) << (prompt_->shownMessages.empty() ? "" : prompt_->shownMessages.back());
  EXPECT_EQ(importer.ProjectObjectIds(), std::vector<int>{101});
}

}  // namespace
}  // namespace quel::enterprise
