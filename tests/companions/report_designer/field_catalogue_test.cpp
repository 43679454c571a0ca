// The field catalogue: the shipped lookup completed from the plan's register,
// and the level catalogue read from it.
#include <gtest/gtest.h>

#include <fstream>

#include "companions/common/xml_toolbox.h"
#include "companions/report_designer/field_catalogue.h"
#include "tests/companions/report_designer/designer_fixture.h"

namespace quel {
namespace {

std::vector<std::string> FieldNames(const clsLevel& level) {
  std::vector<std::string> names;
  for (const auto& field : level.m_colFields->NewEnum()) names.push_back(field->m_strName);
  return names;
}

// Levels are counted from 1. The values come back in catalogue order and without sorting, so the
// tests check the order as well as the texts.
std::vector<std::string> ValueTexts(const clsLevels& levels, int level, const std::string& field) {
  std::vector<std::string> texts;
  for (const auto& f : levels.Item(static_cast<long>(level))->m_colFields->NewEnum())
    if (f->m_strName == field)
      for (const auto& v : f->m_colValues->NewEnum()) texts.push_back(v->m_strValue);
  return texts;
}

// Gives the first field with the name, or null when the level has none.
std::shared_ptr<clsField> Field(const clsLevels& levels, int level, const std::string& name) {
  for (const auto& f : levels.Item(static_cast<long>(level))->m_colFields->NewEnum())
    if (f->m_strName == name) return f;
  return nullptr;
}

class FieldCatalogueTest : public DesignerFixture {};

TEST_F(FieldCatalogueTest, ImpactsGoJustBeforeTheirScoresOnBothLevels) {
  OpenSession();
  const auto& levels = session_.catalogue.levels;
  const std::vector<std::string> risk = FieldNames(*levels.Item(1L));
  // Gives the field's position in the level. A name that is not found gives the size of the list,
  // one past the last field.
  const auto at = [&](const std::string& name) { return std::find(risk.begin(), risk.end(), name) - risk.begin(); };
  // The two impacts keep the register's order, Cost before Time, and stand directly before the
  // score: with Cost at position n, Time is at n + 1 and Score at n + 2.
  EXPECT_EQ(at("Pre-mitigation Cost") + 1, at("Pre-mitigation Time"));
  EXPECT_EQ(at("Pre-mitigation Time") + 1, at("Pre-mitigation Score"));
  EXPECT_EQ(at("Post-mitigation Time") + 1, at("Post-mitigation Score"));
  // The impact's name becomes a predicate in the path, so each impact field selects its own value
  // among sibling Impact elements.
  EXPECT_EQ(Field(levels, 1, "Pre-mitigation Cost")->m_strPath, "Pre-mitigation/Impacts/Impact[@Name='Cost']/Value");
  EXPECT_EQ(Field(levels, 1, "Pre-mitigation Cost")->m_eType, kFieldQualLevel);
  EXPECT_FALSE(Field(levels, 1, "Pre-mitigation Cost")->m_bFilterLevel);
  const std::vector<std::string> action = FieldNames(*levels.Item(2L));
  const auto actionAt = [&](const std::string& name) {
    return std::find(action.begin(), action.end(), name) - action.begin();
  };
  EXPECT_EQ(actionAt("Post-mitigation Time") + 1, actionAt("Post-mitigation Score"));
  // On the action level the post-mitigation values are read from AfterAction, so the same field
  // name has another path than on the risk level.
  EXPECT_EQ(Field(levels, 2, "Post-mitigation Time")->m_strPath, "AfterAction/Impacts/Impact[@Name='Time']/Value");
}

TEST_F(FieldCatalogueTest, ListedValuesComeFromTheRegisterOncePerText) {
  OpenSession();
  const auto& levels = session_.catalogue.levels;
  // The register holds Smith, smith and Jones. Texts that differ only in case count as one, and
  // the spelling met first is kept.
  EXPECT_EQ(ValueTexts(levels, 1, "Owner"), (std::vector<std::string>{"Smith", "Jones"}));
  EXPECT_EQ(ValueTexts(levels, 1, "RBS"), (std::vector<std::string>{"Site"}));
  // Level types list the full names in their Levels order, not the short names E and H.
  EXPECT_EQ(ValueTexts(levels, 1, "Manageability"), (std::vector<std::string>{"Easy", "Hard"}));
  EXPECT_EQ(ValueTexts(levels, 1, "Proximity"), (std::vector<std::string>{"Soon"}));
  // The actions name "Ann" and "ann", which fold into one value just as the owners do.
  EXPECT_EQ(ValueTexts(levels, 2, "Responsibility"), (std::vector<std::string>{"Ann"}));
}

TEST_F(FieldCatalogueTest, UserFieldsNameTheirOwnValueAndSitBeforeFallback) {
  OpenSession();
  const auto& levels = session_.catalogue.levels;
  const std::vector<std::string> risk = FieldNames(*levels.Item(1L));
  const auto fallback = std::find(risk.begin(), risk.end(), "Fallback") - risk.begin();
  // The three user fields take the places just before Fallback in the register's order: Region at
  // -3, Start On at -2 and Code at -1.
  EXPECT_EQ(risk[static_cast<std::size_t>(fallback - 3)], "Userfield Region");
  EXPECT_EQ(risk[static_cast<std::size_t>(fallback - 1)], "Userfield Code");
  const auto region = Field(levels, 1, "Userfield Region");
  EXPECT_EQ(region->m_strPath, "UserFieldValues/UserFieldValue[Name='Region']/Value");
  EXPECT_EQ(region->m_eType, kFieldList);
  EXPECT_TRUE(region->m_bFilterLevel);
  EXPECT_EQ(ValueTexts(levels, 1, "Userfield Region"), (std::vector<std::string>{"North", "South"}));
  const auto start = Field(levels, 1, "Userfield Start On");
  // A date field reads the INTVAL attribute of the value and not its text, unlike the list field
  // above, whose path ends at Value.
  EXPECT_EQ(start->m_strPath, "UserFieldValues/UserFieldValue[Name='Start On']/Value/@INTVAL");
  EXPECT_EQ(start->m_eType, kFieldDate);
  EXPECT_EQ(Field(levels, 1, "Userfield Code")->m_eType, kFieldText);
}

TEST_F(FieldCatalogueTest, ARegisterWithNothingToAddLeavesTheLookupAsItIs) {
  // The shipped text is read and parsed before the session opens. Both sides are then written out
  // by the same GetXml, so layout differences in the file cannot fail the comparison.
  std::ifstream in(Folder() / "RiskRegister" / "ReportLookup.xml");
  const std::string shipped((std::istreambuf_iterator<char>(in)), {});
  CXmlDocumentWrapper expected;
  ASSERT_TRUE(expected.LoadXml(shipped));
  OpenSession(R"(<qlrr:Quellarion xmlns:qlrr="urn:quellarion:riskregister"><RiskRegister/></qlrr:Quellarion>)");
  EXPECT_EQ(session_.lookup.GetRoot().GetXml(), expected.GetRoot().GetXml());
}

TEST_F(FieldCatalogueTest, FilterLevelsAreNumberedInOrderAndValueRangesRead) {
  // This must replace the copied lookup before OpenSession reads it. The temporary stream closes
  // at the end of the statement, so the file is complete by then.
  std::ofstream(Folder() / "RiskRegister" / "ReportLookup.xml")
      << "<ReportLookUp><XPath>/r/</XPath><SearchItems><SearchItem>A</SearchItem><SearchItem>B</SearchItem>"
         "<SearchItem>Missing</SearchItem><SearchItem>C</SearchItem></SearchItems>"
         "<A><Filter>true</Filter><XPath>a</XPath><Field><Name>F</Name><Type>number</Type><Values>"
         "<Value Min='1' Max='3'>Low</Value><Value>Any</Value></Values></Field></A>"
         "<B><Filter>false</Filter><XPath>b</XPath><Field><Name>F</Name></Field></B>"
         "<C><Filter>TRUE</Filter><XPath>c</XPath><Parent>Cs</Parent><Field><Name>F</Name></Field></C></ReportLookUp>";
  OpenSession();
  const auto& levels = session_.catalogue.levels;
  // Four items are listed, but "Missing" has no element of its own and is passed over, so C
  // becomes level 3.
  ASSERT_EQ(levels.Count(), 3);
  // Only filter levels use up a grid number: A gets 1, B is no filter level and gets -1, and C
  // gets 2. The flag is read without regard to case, as C has "TRUE".
  EXPECT_EQ(levels.Item(1L)->m_nGrid, 1);
  EXPECT_EQ(levels.Item(2L)->m_nGrid, -1);
  EXPECT_EQ(levels.Item(3L)->m_nGrid, 2);
  EXPECT_EQ(levels.Item(3L)->m_strParentNodeName, "Cs");
  EXPECT_EQ(levels.m_strRootXPath, "/r/");
  EXPECT_EQ(session_.catalogue.filterGridCount, 2);
  const auto values = levels.Item(1L)->m_colFields->Item(1L)->m_colValues;
  EXPECT_EQ(values->Item(1L)->m_dMin, 1);
  EXPECT_EQ(values->Item(1L)->m_dMax, 3);
  // The value "Any" has no Min or Max attribute, and a missing limit reads as 0.
  EXPECT_EQ(values->Item(2L)->m_dMax, 0);
}

TEST_F(FieldCatalogueTest, AFaultyLookupEndsStartUp) {
  struct Case {
    const char* lookup;
    const char* problem;
  };
  // The first lookup has an empty search list. The second lists level A, whose element exists but
  // holds no Field, and the problem text names that level.
  const Case cases[] = {
      {"<ReportLookUp><XPath>/</XPath><SearchItems/></ReportLookUp>", "The report lookup file lists no search level."},
      {"<ReportLookUp><XPath>/</XPath><SearchItems><SearchItem>A</SearchItem></SearchItems><A><Filter>true</Filter></A>"
       "</ReportLookUp>",
       "The report level 'A' has no field."},
  };
  for (const Case& c : cases) {
    CXmlDocumentWrapper lookup;
    ASSERT_TRUE(lookup.LoadXml(c.lookup));
    EXPECT_EQ(ReadLevelCatalogue(lookup).problem, c.problem);
  }
  // The root element is never closed, so the file cannot be loaded and the build returns false; an
  // empty register node is enough for this.
  std::ofstream(Folder() / "RiskRegister" / "ReportLookup.xml") << "<ReportLookUp>";
  CXmlDocumentWrapper lookup;
  EXPECT_FALSE(BuildFieldCatalogue(lookup, CXmlNodeWrapper(), Folder()));
}

TEST_F(FieldCatalogueTest, ASixthFilterLevelGetsNoGrid) {
  std::string lookup = "<ReportLookUp><XPath>/</XPath><SearchItems>";
  // Builds six levels, A to F, each marked as a filter level and given one field so that none is
  // turned down as faulty.
  for (char c = 'A'; c <= 'F'; ++c) lookup += std::string("<SearchItem>") + c + "</SearchItem>";
  lookup += "</SearchItems>";
  for (char c = 'A'; c <= 'F'; ++c)
    lookup += std::string("<") + c + "><Filter>true</Filter><Field><Name>F</Name></Field></" + c + ">";
  lookup += "</ReportLookUp>";
  CXmlDocumentWrapper document;
  ASSERT_TRUE(document.LoadXml(lookup));
  const LevelCatalogue catalogue = ReadLevelCatalogue(document);
  // There are five filter grids, so the count stops at five although six levels ask for one.
  EXPECT_EQ(catalogue.filterGridCount, 5);
  EXPECT_EQ(catalogue.levels.Item(6L)->m_nGrid, -1);
  // The sixth level stays in the catalogue but loses its filter mark along with its grid, so no
  // level is marked for filtering without a grid to do it in.
  EXPECT_FALSE(catalogue.levels.Item(6L)->m_bFilterLevel);
}

}  // namespace
}  // namespace quel
