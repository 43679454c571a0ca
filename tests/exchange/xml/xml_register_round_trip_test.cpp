// A plan's risk register through the XML plan file: written by the register
// window, saved as ".plnx", opened and read back by the register.
#include <gtest/gtest.h>

#include <libxml/tree.h>

#include <string>

#include "document/brenmo_doc.h"
#include "model/plan_texts.h"
#include "platform/profile/profile.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/register_format.h"
#include "register/window/risk_register_dlg.h"
#include "tests/exchange/xml/xml_plan_test_support.h"

namespace quel {
namespace {

// Takes one register through two windows: the first stores it in the source plan, the second reads
// it from the plan that the import created.
TEST(XmlRegisterRoundTrip, TheRegisterComesBackByNameWithItsElementsInNoNamespace) {
  ImportTestContext test;
  // Set before either register window is created, so both run with the entry at 0.
  test.GetProfile().WriteProfileInt("RiskRegister", "ShowLoadOptionsDlg", 0);
  const auto source = test.MakeNewPlan();
  CRiskRegisterDlg written(source.get(), false);
  written.OnInitDialog();
  // The ampersand has to be escaped in the file and come back as a single character.
  written.AddRisk("R-1").Title = "Flood & fire";
  written.AddRisk("R-2").Status = kRiskOpen;
  written.m_Options.DefaultShape = 2;
  written.m_strUserTabName = "Extra";
  // Puts the window's register into the plan; the plan file is written from the plan, so this must
  // come first.
  ASSERT_TRUE(written.SaveRegister());
  const std::filesystem::path file = SavePlnx(test, *source, "register.plnx");
  ASSERT_TRUE(ValidatesAgainstPlanSchema(file));

  CXmlDocumentWrapper xml;
  ASSERT_TRUE(xml.Load(file.string()));
  const CXmlNodeWrapper registerElement = xml.GetRoot().FindNode(kRiskRegisterElement);
  ASSERT_TRUE(registerElement.IsValid());
  // In libxml a null ns means that the element is in no namespace, although the root above it is
  // in the plan's.
  EXPECT_EQ(registerElement.GetInterface()->ns, nullptr);
  const CXmlNodeWrapper risks = registerElement.FindNode("Risks");
  ASSERT_TRUE(risks.IsValid());
  EXPECT_EQ(risks.GetInterface()->ns, nullptr);
  EXPECT_EQ(risks.GetChildAt(0).GetInterface()->ns, nullptr);

  ASSERT_NE(ImportXmlPlan(test, file), 0);
  // The import adds its plan to the host's list, so the newest entry is the one just read.
  CBrenmoDoc& plan = *test.Host().plans.back();
  CRiskRegisterDlg read(&plan, false);
  read.OnInitDialog();
  ASSERT_EQ(read.m_listRisks.size(), 2u);
  EXPECT_EQ(read.m_listRisks[0]->Title, "Flood & fire");
  EXPECT_EQ(read.m_listRisks[1]->Status, kRiskOpen);
  EXPECT_EQ(read.m_Options, written.m_Options);
  EXPECT_EQ(read.m_strUserTabName, "Extra");
  ASSERT_EQ(read.m_listUserFields.size(), written.m_listUserFields.size());
  EXPECT_EQ(read.m_listUserFields[0].ID, written.m_listUserFields[0].ID);
  // The test adds no entries to this list, so the five are those the register has by itself.
  EXPECT_EQ(read.m_listRBS.size(), 5u);
}

}  // namespace
}  // namespace quel
