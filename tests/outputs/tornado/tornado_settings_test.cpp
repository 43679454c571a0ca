// The tornado settings document: its layout, how it is read back (first of
// two tabs of one id, empty elements, missing tabs), the defaults of a plan
// built from the risk register, and texts that cannot be read.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "outputs/tornado/tornado_settings.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

using Tab = CTornadoTabSettings;

// Names come back in document order, so a comparison checks order as well as presence. Nodes that
// are not elements, such as text, are skipped and cannot disturb the list.
std::vector<std::string> ChildNames(const CXmlNodeWrapper& node) {
  std::vector<std::string> names;
  for (int i = 0; i < node.GetChildCount(); ++i) {
    const CXmlNodeWrapper child = node.GetChildAt(i);
    if (child.GetTypeString() == "element") names.push_back(child.GetBaseName());
  }
  return names;
}

TEST(TornadoSettingsTest, DocumentStandsInItsFixedOrder) {
  TornadoSettings settings(nullptr, nullptr);
  CXmlDocumentWrapper document;
  // The written text is parsed again, so the assertions below look at the document's structure and
  // not at its spacing.
  ASSERT_TRUE(document.LoadXml(settings.Write()));
  const CXmlNodeWrapper root = document.GetRoot();
  EXPECT_EQ(root.GetBaseName(), "Tornado");
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"Tabs", "Settings", "version", "PlotProperties"}));
  EXPECT_EQ(root.GetChildText("version"), "2.0");
  const CXmlNodeWrapper tabs = root.FindNode("Tabs");
  std::vector<std::string> ids;
  for (int i = 0; i < tabs.GetChildCount(); ++i) ids.push_back(tabs.GetChildAt(i).GetChildText("Id"));
  // Tab 0 is written first and the rest follow from 6 down to 1, so a tab's position in the
  // document is not its id.
  EXPECT_EQ(ids, (std::vector<std::string>{"0", "6", "5", "4", "3", "2", "1"}));
  const std::vector<std::string> tabKeys = ChildNames(tabs.GetChildAt(0));
  // The counts are asserted before front, back and index 1 are used, since those need a filled
  // list.
  ASSERT_EQ(tabKeys.size(), 26u);
  EXPECT_EQ(tabKeys.front(), "Id");
  EXPECT_EQ(tabKeys[1], "ShowNormal");
  EXPECT_EQ(tabKeys.back(), "RiskBarsFillColor");
  const std::vector<std::string> windowKeys = ChildNames(root.FindNode("Settings"));
  ASSERT_EQ(windowKeys.size(), 15u);
  EXPECT_EQ(windowKeys.front(), "ShowHeading");
  EXPECT_EQ(windowKeys.back(), "GridFont");
}

TEST(TornadoSettingsTest, PlanNotBuiltFromTheRegisterWritesTheBuiltPlanKeysEmpty) {
  TornadoSettings settings(nullptr, nullptr);
  CXmlDocumentWrapper document;
  ASSERT_TRUE(document.LoadXml(settings.Write()));
  // The tab is picked by its Id child and not by position, so this lookup does not depend on the
  // order of the tabs.
  const CXmlNodeWrapper tab = document.GetRoot().FindNode("Tabs").FindNode("Tab[Id=\"0\"]");
  for (const char* key : {"ShowRiskSummary", "ShowBaseTask", "ShowRiskImpact", "RiskBarsFillColor"}) {
    // An absent element would also give an empty text, so the element's presence is checked
    // separately from its content.
    EXPECT_TRUE(tab.FindNode(key).IsValid()) << key;
    EXPECT_EQ(tab.GetChildText(key), "") << key;
  }
}

TEST(TornadoSettingsTest, DefaultsOfEachTab) {
  const TornadoSettings settings(nullptr, nullptr);
  const std::vector<std::string> colours = {"#FF8811", "#000080", "#800000", "#000000", "#008000", "#000000", "#000000"};
  // One entry for each tab by index; the last two, tabs 5 and 6, have no field and hold -1.
  const std::vector<int> fields = {143, 146, 106, 148, 179, -1, -1};
  for (int tab = 0; tab < kTornadoTabCount; ++tab) {
    EXPECT_EQ(settings.Tab(tab).GetValue(Tab::kBarFillColor), colours[static_cast<std::size_t>(tab)]) << tab;
    EXPECT_EQ(settings.Tab(tab).FieldId, fields[static_cast<std::size_t>(tab)]) << tab;
  }
  EXPECT_TRUE(settings.Tab(1).GetBool(Tab::kShowHammock));
  EXPECT_TRUE(settings.Tab(2).GetBool(Tab::kShowMilestone));
  EXPECT_FALSE(settings.Tab(2).GetBool(Tab::kShowSummary));
  EXPECT_FALSE(settings.Tab(5).GetBool(Tab::kShowNormal));
  // The default selection is tab 4. Window tests that want another tab therefore have to store it
  // before opening.
  EXPECT_EQ(settings.Window().GetInt(CTornadoSettings::kSelectedTab), 4);
  EXPECT_EQ(settings.Window().GetValue(CTornadoSettings::kMaximiseDialog), "");
  EXPECT_FALSE(settings.IsChanged());
}

TEST(TornadoSettingsTest, BuiltPlanWithoutATornadoSectionGetsTheRegisterDefaults) {
  const TornadoBuiltPlanDefaults built;  // what an absent section gives
  // The second argument decides the outcome: a null pointer leaves the four built-plan keys empty,
  // while a defaults object fills them, even one left as constructed.
  const TornadoSettings settings(nullptr, &built);
  for (int tab = 0; tab < kTornadoTabCount; ++tab) {
    // The risk summary starts switched on for tabs 0 to 4 and off for tabs 5 and 6; the other
    // three keys are the same on all seven.
    EXPECT_EQ(settings.Tab(tab).GetValue(Tab::kShowRiskSummary), tab >= 5 ? "false" : "true") << tab;
    EXPECT_EQ(settings.Tab(tab).GetValue(Tab::kShowBaseTask), "false");
    EXPECT_EQ(settings.Tab(tab).GetValue(Tab::kShowRiskImpact), "false");
    EXPECT_EQ(settings.Tab(tab).GetValue(Tab::kRiskBarsFillColor), "#800000");
  }
}

TEST(TornadoSettingsTest, ReadingTakesTheFirstTabOfAnIdAndKeepsDefaultsForEmptyElements) {
  const std::string text =
      "<Tornado><Tabs>"
      "<Tab><Id>3</Id><NumTasks>25</NumTasks><Precision></Precision></Tab>"
      "<Tab><Id>3</Id><NumTasks>99</NumTasks></Tab>"
      "</Tabs><Settings><SelectedTab>3</SelectedTab><PlotFont></PlotFont></Settings>"
      "<PlotProperties><![CDATA[look]]></PlotProperties></Tornado>";
  TornadoSettings settings(nullptr, nullptr);
  // The second argument is the default settings file; an empty path means the result comes from
  // the text and the built-in defaults alone.
  ASSERT_TRUE(settings.Read(text, {}));
  // Both entries carry id 3 and the first one wins, so 25 stands and 99 is ignored.
  EXPECT_EQ(settings.Tab(3).GetInt(Tab::kNumTasks), 25);
  // An element that is present but empty keeps the default, here "0"; the empty PlotFont below
  // behaves the same way.
  EXPECT_EQ(settings.Tab(3).GetValue(Tab::kPrecision), "0");
  EXPECT_EQ(settings.Tab(0).GetInt(Tab::kNumTasks), 10);  // missing: default
  EXPECT_EQ(settings.Window().GetValue(CTornadoSettings::kPlotFont), "0|2|0|Arial|-13|0|0|3|34|1|0|0|400|0|#");
  EXPECT_EQ(settings.SelectedTab(), 3);
  EXPECT_EQ(settings.PlotProperties(), "look");
  // Reading stored values does not count as a change, so merely loading settings leaves nothing to
  // save.
  EXPECT_FALSE(settings.IsChanged());
}

TEST(TornadoSettingsTest, WrittenAndReadBackGivesTheSameDocument) {
  TornadoSettings settings(nullptr, nullptr);
  settings.Tab(6).SetInt(Tab::kBarHeight, 80, false);
  settings.Tab(0).SetColour(Tab::kBarBorderColor, MakeRgb(1, 2, 3), false);
  settings.Window().SetBool(CTornadoSettings::kShowStats, false, false);
  // Line breaks and equals signs in the plot properties have to survive the trip through XML
  // unaltered.
  settings.SetPlotProperties("format=1\nkey=value\n");
  const std::string text = settings.Write();
  TornadoSettings again(nullptr, nullptr);
  ASSERT_TRUE(again.Read(text, {}));
  // Comparing the two whole texts covers every written value at once, including those this test
  // never set.
  EXPECT_EQ(again.Write(), text);
  EXPECT_EQ(again.Tab(6).GetInt(Tab::kBarHeight), 80);
}

TEST(TornadoSettingsTest, BrokenTextGivesTheDefaultsAndSaysSo) {
  TempDir dir;
  TornadoSettings settings(nullptr, nullptr);
  // Unclosed elements make Read return false. The object must still be usable and equal to a
  // freshly made one, which the next line checks through the written text.
  EXPECT_FALSE(settings.Read("<Tornado><Tabs>", dir.path() / "missing.xml"));
  EXPECT_EQ(settings.Write(), TornadoSettings(nullptr, nullptr).Write());
  // No text and no default file: the defaults, silently.
  EXPECT_TRUE(settings.Read("", dir.path() / "missing.xml"));
  // A damaged default file is reported as well.
  const auto file = dir.path() / "defaults.xml";
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file is complete before Read opens it.
  std::ofstream(file) << "not xml";
  EXPECT_FALSE(settings.Read("", file));
}

TEST(TornadoSettingsTest, ResetMarksTheTabRecordsChanged) {
  TornadoSettings settings(nullptr, nullptr);
  settings.Tab(0).SetInt(Tab::kNumTasks, 3, true);
  // The reset puts the count back from 3 to its default of 10 and must leave the settings marked
  // as changed, because the reset itself still has to be saved.
  settings.ResetFormatting();
  EXPECT_EQ(settings.Tab(0).GetInt(Tab::kNumTasks), 10);
  EXPECT_TRUE(settings.IsChanged());
}

}  // namespace
}  // namespace quel
