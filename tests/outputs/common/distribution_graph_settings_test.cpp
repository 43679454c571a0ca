/*
 * Checks how the settings of the distribution graph window are loaded, corrected, changed and
 * written back as XML. The tests build a settings object from plan facts, feed it a settings text,
 * a plan or a default file, and then compare its window record, tab records, highlighters and
 * proportions with expected values. The facts decide which stored choices survive loading, so a
 * test varies them to provoke a correction. Written XML is inspected through libxml2 directly,
 * which keeps an error shared by writer and reader from hiding itself. Loading has to come first,
 * since the changes, saves and resets act on what it left behind.
 */
#include "outputs/common/distribution_graph_settings.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "model/plan_texts.h"
#include "platform/files/atomic_file.h"
#include "risk/results/risk_results_file.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;
using Window = CHistogramSettings::Key;
using TabKey = CHistogramTabSettings::Key;

// These numbers serve both as the index given to Tab() and as the stored SelectedPlotTab value, so
// text "4" in a settings file means kCostTab. The colour list in the first test is indexed the
// same way.
constexpr int kFinishTab = 0;
constexpr int kStartTab = 1;
constexpr int kDurationTab = 2;
constexpr int kFloatTab = 3;
constexpr int kCostTab = 4;
constexpr int kNpvTab = 5;
constexpr int kIrrTab = 6;
constexpr int kResourcesTab = 7;

// The path appears both in the plan facts and in the FileName of most settings texts. Loading
// compares the two, and a stored task or resource is kept when they agree.
const std::string kPlanPath = "/plans/bridge.plan";

// Builds the facts of a small plan with tasks A100 and A200 and resources R1 to R3, while the
// results hold two resources, NPV and IRR. R3 therefore has a valid plan index, 2, that lies just
// past the results. Tests copy these facts and alter single fields to take something away.
HistogramPlanFacts Facts(int subUnitsPerDay = 24) {
  HistogramPlanFacts facts;
  facts.planPath = kPlanPath;
  facts.currentResourceId = "R1";
  facts.subUnitsPerDay = subUnitsPerDay;
  // The callbacks capture nothing, so they stay valid after this function returns and the facts
  // are copied.
  facts.hasTask = [](std::string_view id) { return id == "A100" || id == "A200"; };
  facts.resourceIndex = [](std::string_view id) {
    // The transparent comparator std::less<> lets find() take the string_view directly, without
    // building a std::string for the lookup.
    static const std::map<std::string, int, std::less<>> indexes = {{"R1", 0}, {"R2", 1}, {"R3", 2}};
    const auto found = indexes.find(id);
    // An unknown id gives -1, which can't be mistaken for R1, whose index is 0.
    return found != indexes.end() ? found->second : -1;
  };
  facts.resultResourceCount = 2;
  facts.resultsHaveNpv = true;
  facts.resultsHaveIrr = true;
  return facts;
}

// The texts of the nodes an XPath expression selects, read through libxml2
// itself rather than through the reader under test.
std::vector<std::string> XPathTexts(const std::string& xml, const char* expression) {
  std::vector<std::string> texts;
  xmlDocPtr document = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
  // Text that doesn't parse gives one marker entry, so a failed comparison shows the cause instead
  // of an empty list.
  if (document == nullptr) return {"<not XML>"};
  xmlXPathContextPtr context = xmlXPathNewContext(document);
  xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression), context);
  // An expression that yields a number or a string has no node set, and one that matches nothing
  // may have a null one; both end as an empty list.
  if (result != nullptr && result->nodesetval != nullptr) {
    for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
      xmlNodePtr node = result->nodesetval->nodeTab[i];
      xmlChar* content = xmlNodeGetContent(node);
      // The content is copied into the std::string before xmlFree, because xmlNodeGetContent hands
      // over a buffer the caller owns.
      texts.emplace_back(content != nullptr ? reinterpret_cast<const char*>(content) : "");
      xmlFree(content);
    }
  }
  // The result and the context refer to nodes of the document, so the document is released last.
  xmlXPathFreeObject(result);
  xmlXPathFreeContext(context);
  xmlFreeDoc(document);
  return texts;
}

std::string XPathText(const std::string& xml, const char* expression) {
  const std::vector<std::string> texts = XPathTexts(xml, expression);
  return texts.empty() ? "<none>" : texts.front();
}

// A settings text whose window keys and tab keys are given by element name.
std::string SettingsText(const std::string& windowElements, const std::map<int, std::string>& tabElements = {}) {
  std::string tabs;
  for (const auto& [tab, elements] : tabElements)
    tabs += "<Tab><Name>" + HistogramTabName(tab) + "</Name>" + elements + "</Tab>";
  return "<?xml version=\"1.0\"?><HistogramSettings><Tabs>" + tabs + "</Tabs>" + windowElements +
         "</HistogramSettings>";
}

// The text isn't escaped, so it mustn't contain "<" or "&" unless markup is meant.
std::string Element(const std::string& name, const std::string& text) {
  return "<" + name + ">" + text + "</" + name + ">";
}

// Members are initialised in declaration order, so folder has to stand before missingDefault,
// whose initialiser uses its path. No test creates none.xml; passing it means that no default file
// is found and the built-in defaults apply.
class DistributionGraphSettingsTest : public ::testing::Test {
 protected:
  TempDir folder;
  fs::path missingDefault = folder.path() / "none.xml";
};

// An empty text and a missing default file leave the built-in defaults as the sole source. The
// file name and the selected resource still come from the plan facts, and both proportions start
// at -1.
TEST_F(DistributionGraphSettingsTest, PlanWithoutSettingsOpensWithTheBuiltInDefaults) {
  DistributionGraphSettings settings(Facts());
  ASSERT_TRUE(settings.LoadSettings("", missingDefault));
  const CHistogramSettings& window = settings.Window();
  EXPECT_EQ(window.GetValue(Window::kFileName), kPlanPath);
  EXPECT_EQ(window.GetValue(Window::kSelectedTask), "");
  EXPECT_EQ(window.GetValue(Window::kSelectedResource), "R1");
  EXPECT_EQ(window.GetInt(Window::kSelectedPlotTab), 0);
  EXPECT_TRUE(window.GetBool(Window::kShowTree));
  EXPECT_FALSE(window.GetBool(Window::kShowMedian));
  EXPECT_EQ(window.GetValue(Window::kGridFont), "0|2|0|Arial|-13|0|0|3|34|1|0|0|400|0|#");
  EXPECT_EQ(settings.GetResultType(), kResultFinish);
  EXPECT_DOUBLE_EQ(settings.GridProportion(), -1.0);
  EXPECT_DOUBLE_EQ(settings.PlotProportion(), -1.0);
  EXPECT_EQ(settings.PlotProperties(), "");

  // The position in the list is the tab number, so it needs one colour for each of the
  // kHistogramTabCount tabs.
  const std::vector<std::string> colours = {"#FF8811", "#00C800", "#FF0000", "#808080",
                                            "#000080", "#008080", "#800080", "#57FF57"};
  for (int tab = 0; tab < kHistogramTabCount; ++tab) {
    const CHistogramTabSettings& record = settings.Tab(tab);
    EXPECT_EQ(record.GetValue(TabKey::kBarFillColor), colours[static_cast<std::size_t>(tab)]) << tab;
    // The cumulative curve starts reversed for NPV and IRR and unreversed for the other tabs.
    EXPECT_EQ(record.GetBool(TabKey::kReverseCumulativeCurve), tab == kNpvTab || tab == kIrrTab) << tab;
    EXPECT_EQ(record.GetValue(TabKey::kBarWidth), "-1.000000");
    EXPECT_EQ(record.GetValue(TabKey::kHAStart), "");
    EXPECT_EQ(record.GetValue(TabKey::kHACaption), "Distribution (start of interval)");
  }
  ASSERT_EQ(settings.Highlighters().GetCount(), 4);
  EXPECT_NE(const_cast<CHighlighterCollection&>(settings.Highlighters()).FindDynamic(), nullptr);
  // Nothing the user did: closing this window must not ask to save.
  EXPECT_FALSE(settings.IsChanged());
  EXPECT_FALSE(settings.Highlighters().IsAnyChanged());
}

// Fixes the layout of the written document, since a change in element order or count alters the
// stored text even when reading by name would still work. The tab order is 0, then 7 down to 1.
TEST_F(DistributionGraphSettingsTest, DocumentStandsInItsOrderWithTabsFinishFirstThenBackwards) {
  DistributionGraphSettings settings(Facts());
  settings.LoadSettings("", missingDefault);
  // The text has no line end after "line two", and the writer adds one; the checks below therefore
  // expect a closing line break.
  settings.SetPlotProperties("line one\nline two");
  settings.SetGridProportion(0.35);
  const std::string xml = settings.BuildSettingsXml();

  EXPECT_EQ(XPathTexts(xml, "/HistogramSettings/Tabs/Tab/Name"),
            (std::vector<std::string>{"Finish Date", "Resources", "IRR", "NPV", "Cost", "Float", "Duration",
                                      "Start Date"}));
  std::vector<std::string> rootChildren;
  xmlDocPtr document = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, 0);
  ASSERT_NE(document, nullptr);
  // Walks the children by hand to get names in document order, skipping text nodes such as
  // indentation, which would shift the indexes below.
  for (xmlNodePtr child = xmlDocGetRootElement(document)->children; child != nullptr; child = child->next)
    if (child->type == XML_ELEMENT_NODE) rootChildren.emplace_back(reinterpret_cast<const char*>(child->name));
  xmlFreeDoc(document);
  // Three leading elements, 31 window keys and three trailing ones make 37. The keys fill indexes
  // 3 (FileName) to 33 (GridFont), so a new window key changes this sum and the indexes from 33
  // on. ASSERT stops the test before a short list could be indexed out of range.
  ASSERT_EQ(rootChildren.size(), 3u + 31u + 3u);
  EXPECT_EQ(rootChildren[0], "Highlighters");
  EXPECT_EQ(rootChildren[1], "Tabs");
  EXPECT_EQ(rootChildren[2], "version");
  EXPECT_EQ(rootChildren[3], "FileName");
  EXPECT_EQ(rootChildren[33], "GridFont");
  EXPECT_EQ(rootChildren[34], "GridProportion");
  EXPECT_EQ(rootChildren[35], "PlotProportion");
  EXPECT_EQ(rootChildren[36], "PlotProperties");

  EXPECT_EQ(XPathText(xml, "/HistogramSettings/version"), "2.0");
  EXPECT_EQ(XPathText(xml, "/HistogramSettings/GridProportion"), "0.350000");
  // The configuration is kept in lines ending CR LF; a reader sees LF.
  EXPECT_EQ(XPathText(xml, "/HistogramSettings/PlotProperties"), "line one\nline two\n");
  // Searches the raw text, because an XML parser turns CR LF into LF and would hide which line
  // ends were written.
  EXPECT_NE(xml.find("<PlotProperties><![CDATA[line one\r\nline two\r\n]]></PlotProperties>"), std::string::npos);
  // Every tab holds its name, then its 28 keys.
  EXPECT_EQ(XPathTexts(xml, "/HistogramSettings/Tabs/Tab[1]/*").size(), 29u);
  EXPECT_EQ(XPathText(xml, "/HistogramSettings/Tabs/Tab[1]/*[1]"), "Finish Date");
  EXPECT_EQ(XPathTexts(xml, "/HistogramSettings/Tabs/Tab[1]/*[2][self::ShowHistogram]").size(), 1u);
  EXPECT_EQ(XPathTexts(xml, "/HistogramSettings/Tabs/Tab[Name='Cost']/BarFillColor"),
            std::vector<std::string>{"#000080"});
  EXPECT_EQ(XPathTexts(xml, "/HistogramSettings/Tabs/Tab[1]/HAStart"), std::vector<std::string>{""});
  // Highlighters by order number, each with eight tab flags.
  EXPECT_EQ(XPathTexts(xml, "/HistogramSettings/Highlighters/Highlighter/NOrderNumber"),
            (std::vector<std::string>{"0", "1", "2", "3"}));
  EXPECT_EQ(XPathTexts(xml, "/HistogramSettings/Highlighters/Highlighter[1]/*[starts-with(name(),'ShowInTab')]")
                .size(),
            8u);
}

// Makes a full round trip through a plan: load, change one value in several parts, save, then load
// into a second object. If that object writes the identical text, nothing was lost or reformatted
// on the way.
TEST_F(DistributionGraphSettingsTest, NewPlanDocumentReadsBackAndWritesTheSameText) {
  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
  CRiskFile results(nullptr);
  DistributionGraphSettings settings(GetHistogramPlanFacts(*plan, results, -1));
  settings.LoadFromPlan(plan->GetPlanTexts(), missingDefault);
  settings.Tab(kCostTab).SetDouble(TabKey::kBarWidth, 2.5, false);
  settings.Window().SetBool(Window::kShowMedian, true, false);
  settings.Highlighters().GetAt(3).SetValue(CHighlighter::kStrName, "Contingency \xE2\x82\xAC", false);
  settings.SetPlotProportion(0.7);
  // "]]>" would end a CDATA section early, so the writer has to break it up for the text to come
  // back whole. The escaped bytes are UTF-8 for an accented letter, which must survive too.
  settings.SetPlotProperties("[Plot]\r\nTitle=Finish \xC3\xA9t\xC3\xA9 ]]> end\r\n");
  const std::string stored = settings.SaveToPlan(plan->GetPlanTexts(), false, missingDefault);
  // SaveToPlan returns the same text that it stores in the plan under HISTOGRAM.
  EXPECT_EQ(plan->GetPlanTexts().GetPlanData("HISTOGRAM"), stored);

  DistributionGraphSettings reread(GetHistogramPlanFacts(*plan, results, -1));
  reread.LoadFromPlan(plan->GetPlanTexts(), missingDefault);
  // Reading stored values back doesn't count as a change, although they differ from the defaults.
  EXPECT_FALSE(reread.IsChanged());
  EXPECT_EQ(reread.BuildSettingsXml(), stored);
  EXPECT_DOUBLE_EQ(reread.Tab(kCostTab).GetDouble(TabKey::kBarWidth), 2.5);
  EXPECT_DOUBLE_EQ(reread.PlotProportion(), 0.7);
  EXPECT_EQ(reread.PlotProperties(), "[Plot]\nTitle=Finish \xC3\xA9t\xC3\xA9 ]]> end\n");
  EXPECT_EQ(reread.Highlighters().GetAt(3).GetLabel(), "Contingency \xE2\x82\xAC");
  // Neither loading nor a save with false as its second argument may create the default file.
  EXPECT_FALSE(fs::exists(missingDefault));
}

TEST_F(DistributionGraphSettingsTest, TabsAreReadByNameInAnyOrder) {
  std::map<int, std::string> tabs;
  // The values differ by tab, so a mix-up shows: tab 4 gets gap 14 and "Caption 4", and finding
  // those under another number would mean that tabs are matched by position.
  for (int tab = 0; tab < kHistogramTabCount; ++tab)
    tabs[tab] = Element("BarGapSize", std::to_string(10 + tab)) + Element("VARCaption", "Caption " + std::to_string(tab));
  // The map writes them in tab order 0..7, which is not the stored order.
  const std::string text = SettingsText(Element("FileName", kPlanPath), tabs);
  DistributionGraphSettings settings(Facts());
  settings.LoadSettings(text, missingDefault);
  for (int tab = 0; tab < kHistogramTabCount; ++tab) {
    EXPECT_EQ(settings.Tab(tab).GetInt(TabKey::kBarGapSize), 10 + tab);
    EXPECT_EQ(settings.Tab(tab).GetValue(TabKey::kVARCaption), "Caption " + std::to_string(tab));
    EXPECT_EQ(settings.Tab(tab).GetValue(TabKey::kVALCaption), "Hits");  // missing keys keep defaults
  }
  // A tab holding only some keys still keeps its own colour.
  EXPECT_EQ(settings.Tab(kStartTab).GetValue(TabKey::kBarFillColor), "#00C800");
}

// A100 and R2 both exist in this plan and its results, so the differing FileName alone makes
// loading drop them. The resource falls back to the facts' current one, R1, and the file name
// becomes this plan's. ShowTree and the plot tab are kept, and plot tab 4 also sets the result
// type to cost.
TEST_F(DistributionGraphSettingsTest, SettingsOfAnotherPlanKeepTheFormattingButNotTheChoices) {
  const std::string text = SettingsText(Element("FileName", "/plans/other.plan") + Element("SelectedTask", "A100") +
                                        Element("SelectedResource", "R2") + Element("ShowTree", "false") +
                                        Element("SelectedPlotTab", "4"));
  DistributionGraphSettings settings(Facts());
  settings.LoadSettings(text, missingDefault);
  EXPECT_EQ(settings.Window().GetValue(Window::kFileName), kPlanPath);
  EXPECT_EQ(settings.Window().GetValue(Window::kSelectedTask), "");
  EXPECT_EQ(settings.Window().GetValue(Window::kSelectedResource), "R1");
  EXPECT_FALSE(settings.Window().GetBool(Window::kShowTree));
  EXPECT_EQ(settings.Window().GetInt(Window::kSelectedPlotTab), 4);
  EXPECT_EQ(settings.GetResultType(), kResultCost);

  DistributionGraphSettings same(Facts());
  same.LoadSettings(SettingsText(Element("FileName", kPlanPath) + Element("SelectedTask", "A100") +
                                 Element("SelectedResource", "R2")),
                    missingDefault);
  EXPECT_EQ(same.Window().GetValue(Window::kSelectedTask), "A100");
  EXPECT_EQ(same.Window().GetValue(Window::kSelectedResource), "R2");
}

TEST_F(DistributionGraphSettingsTest, StoredChoicesThePlanOrItsResultsLackArePutRightSilently) {
  // One stored text, the facts it meets and the four choices expected after loading. The name
  // labels a failed check.
  struct Case {
    const char* name;
    std::string elements;
    int resultResources;
    bool npv;
    bool irr;
    int plotTab;
    int treeTab;
    const char* task;
    const char* resource;
  };
  // The matching file name keeps the choices from being dropped as another plan's, so the outcome
  // depends on the checks against the facts.
  const std::string plan = Element("FileName", kPlanPath);
  // An unavailable plot tab falls back to 0; for the resources tab, tree tab 1 falls back as well.
  // R3 has index 2, which isn't below the count of 2, so it becomes R1. R9 has index -1 and its
  // stored name stays. A task that hasTask refuses becomes empty.
  const std::vector<Case> cases = {
      {"NPV tab without NPV results", plan + Element("SelectedPlotTab", "5"), 2, false, true, 0, 0, "", "R1"},
      {"IRR tab without IRR results", plan + Element("SelectedPlotTab", "6"), 2, true, false, 0, 0, "", "R1"},
      {"NPV tab with NPV results", plan + Element("SelectedPlotTab", "5"), 2, true, false, 5, 0, "", "R1"},
      {"resources tab without resource results",
       plan + Element("SelectedPlotTab", "7") + Element("SelectedTreeTab", "1"), 0, true, true, 0, 0, "", "R1"},
      {"resources tab with resource results",
       plan + Element("SelectedPlotTab", "7") + Element("SelectedTreeTab", "1"), 2, true, true, 7, 1, "", "R1"},
      {"resource in the results", plan + Element("SelectedResource", "R2"), 2, true, true, 0, 0, "", "R2"},
      // Index 2 is past the two resources the results hold.
      {"resource past the results", plan + Element("SelectedResource", "R3"), 2, true, true, 0, 0, "", "R1"},
      {"resource no plan resource has", plan + Element("SelectedResource", "R9"), 2, true, true, 0, 0, "", "R9"},
      {"deleted task", plan + Element("SelectedTask", "A999"), 2, true, true, 0, 0, "", "R1"},
      {"existing task", plan + Element("SelectedTask", "A200"), 2, true, true, 0, 0, "A200", "R1"},
  };
  for (const Case& c : cases) {
    HistogramPlanFacts facts = Facts();
    facts.resultResourceCount = c.resultResources;
    facts.resultsHaveNpv = c.npv;
    facts.resultsHaveIrr = c.irr;
    DistributionGraphSettings settings(facts);
    settings.LoadSettings(SettingsText(c.elements), missingDefault);
    EXPECT_EQ(settings.Window().GetInt(Window::kSelectedPlotTab), c.plotTab) << c.name;
    EXPECT_EQ(settings.Window().GetInt(Window::kSelectedTreeTab), c.treeTab) << c.name;
    EXPECT_EQ(settings.Window().GetValue(Window::kSelectedTask), c.task) << c.name;
    EXPECT_EQ(settings.Window().GetValue(Window::kSelectedResource), c.resource) << c.name;
    // Corrections made while loading leave the settings unchanged in this sense, so merely opening
    // the window doesn't lead to a question about saving.
    EXPECT_FALSE(settings.IsChanged()) << c.name;
  }
}

TEST_F(DistributionGraphSettingsTest, BarWidthsAreFittedToThePlanAndToWhatTheTabOffers) {
  // The stored width is text, so that a case can hold something that isn't a number. The expected
  // value is what GetDouble gives after loading.
  struct Case {
    const char* name;
    int unitsPerDay;
    int tab;
    const char* stored;
    double expected;
  };
  // On time tabs the width is a code, and on cost and NPV a plain value. With 24 units a day a
  // unit is one hour, so a quarter hour (8) on duration becomes an hour (7); with 1 unit a day it
  // becomes 0, and with 96 it stays 8. Codes that the tab doesn't offer, fractions, and values at
  // or below zero on cost and NPV become -1, automatic. A month (3) is thus kept on start but not
  // on duration.
  const std::vector<Case> cases = {
      {"quarter hour on a 24-unit duration", 24, kDurationTab, "8.000000", 7},
      {"quarter hour on a 1-unit duration", 1, kDurationTab, "8.000000", 0},
      {"hour on a 1-unit finish", 1, kFinishTab, "7.000000", 0},
      {"quarter hour on a 96-unit start", 96, kStartTab, "8.000000", 8},
      {"float is not fitted", 24, kFloatTab, "8.000000", 8},
      {"month on start", 24, kStartTab, "3.000000", 3},
      {"month on duration", 24, kDurationTab, "3.000000", -1},
      {"twelve weeks", 24, kFinishTab, "4.000000", -1},
      {"custom code", 24, kFinishTab, "9.000000", -1},
      {"beyond the codes", 24, kFloatTab, "42", -1},
      {"fraction on a time tab", 24, kFinishTab, "2.5", -1},
      {"negative on a time tab", 24, kFinishTab, "-3", -1},
      {"value on cost", 24, kCostTab, "2.500000", 2.5},
      {"zero on cost", 24, kCostTab, "0.000000", -1},
      {"negative on NPV", 24, kNpvTab, "-5", -1},
      {"not a number", 24, kResourcesTab, "wide", -1},
      {"automatic", 24, kDurationTab, "-1.000000", -1},
  };
  for (const Case& c : cases) {
    DistributionGraphSettings settings(Facts(c.unitsPerDay));
    // Loading does the fitting, with the units per day taken from the facts, so these must be set
    // before the object is built.
    settings.LoadSettings(SettingsText(Element("FileName", kPlanPath), {{c.tab, Element("BarWidth", c.stored)}}),
                          missingDefault);
    EXPECT_DOUBLE_EQ(settings.Tab(c.tab).GetDouble(TabKey::kBarWidth), c.expected) << c.name;
    EXPECT_FALSE(settings.IsChanged()) << c.name;
  }
}

// "0" and "-5" are raised to 1, while 10 and 25 pass unchanged. The limit holds for both the VAR
// and the VAL step.
TEST_F(DistributionGraphSettingsTest, AxisStepsBelowOneReadAsOne) {
  DistributionGraphSettings settings(Facts());
  settings.LoadSettings(
      SettingsText(Element("FileName", kPlanPath),
                   {{kFinishTab, Element("VARIncrement", "0") + Element("VALUserIncrement", "-5")},
                    {kCostTab, Element("VARIncrement", "10") + Element("VALUserIncrement", "25")}}),
      missingDefault);
  EXPECT_EQ(settings.Tab(kFinishTab).GetInt(TabKey::kVARIncrement), 1);
  EXPECT_EQ(settings.Tab(kFinishTab).GetInt(TabKey::kVALUserIncrement), 1);
  EXPECT_EQ(settings.Tab(kCostTab).GetInt(TabKey::kVARIncrement), 10);
  EXPECT_EQ(settings.Tab(kCostTab).GetInt(TabKey::kVALUserIncrement), 25);
}

TEST_F(DistributionGraphSettingsTest, NumbersAreReadWithThePointWhateverTheLocale) {
  DistributionGraphSettings settings(Facts());
  settings.LoadSettings(SettingsText(Element("FileName", kPlanPath) + Element("GridProportion", "0.25") +
                                         Element("PlotProportion", "0,8"),
                                     {{kCostTab, Element("BarWidth", "0.5")}}),
                        missingDefault);
  EXPECT_DOUBLE_EQ(settings.GridProportion(), 0.25);
  // "0,8" is read as 0 and the rest is dropped, giving 0.0 rather than 0.8 or the default of -1.
  EXPECT_DOUBLE_EQ(settings.PlotProportion(), 0.0);  // a comma ends the number
  EXPECT_DOUBLE_EQ(settings.Tab(kCostTab).GetDouble(TabKey::kBarWidth), 0.5);
  // Numbers are written with a point and six decimals, so 0.25 becomes 0.250000.
  EXPECT_NE(settings.BuildSettingsXml().find("<GridProportion>0.250000</GridProportion>"), std::string::npos);
}

TEST_F(DistributionGraphSettingsTest, AnyVersionTextIsReadTheSameWay) {
  std::string reference;
  // Covers the usual version, an unknown one, an empty element and no element at all. None of them
  // may make loading reject or convert the rest.
  for (const std::string version : {"<version>2.0</version>", "<version>9.9</version>", "<version/>", ""}) {
    DistributionGraphSettings settings(Facts());
    settings.LoadSettings(SettingsText(version + Element("FileName", kPlanPath) + Element("ShowStats", "false"),
                                       {{kFloatTab, Element("BarGapSize", "40")}}),
                          missingDefault);
    EXPECT_FALSE(settings.Window().GetBool(Window::kShowStats)) << version;
    EXPECT_EQ(settings.Tab(kFloatTab).GetInt(TabKey::kBarGapSize), 40) << version;
  }
}

// Unusable input isn't an error for the caller: LoadSettings still returns true and the built-in
// defaults stand. The broken samples carry ShowTree false, so the expected true also proves that
// no half-read value leaks through.
TEST_F(DistributionGraphSettingsTest, BrokenTextsAndFilesGiveTheDefaults) {
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(folder.path() / "broken.xml", "<HistogramSettings><ShowTree>false", error));
  // The first two pairs have a broken text and no default file. The last two have no text, and a
  // default that is either unclosed XML or a folder, which can't be read as a file.
  for (const auto& [text, file] : std::vector<std::pair<std::string, fs::path>>{
           {"<HistogramSettings><ShowTree>false</Show", missingDefault},
           {"not xml at all", missingDefault},
           {"", folder.path() / "broken.xml"},
           {"", folder.path()}}) {
    DistributionGraphSettings settings(Facts());
    EXPECT_TRUE(settings.LoadSettings(text, file));
    EXPECT_TRUE(settings.Window().GetBool(Window::kShowTree)) << text;
    EXPECT_EQ(settings.Highlighters().GetCount(), 4) << text;
    EXPECT_EQ(settings.PlotProperties(), "");
    EXPECT_FALSE(settings.IsChanged());
  }
}

TEST_F(DistributionGraphSettingsTest, HighlightersWithoutADynamicArrowGainOne) {
  // The stored list has a single highlighter and no dynamic one. After loading there are two
  // rather than the four defaults: a stored list replaces the defaults, and the dynamic arrow is
  // appended behind it.
  const std::string text =
      SettingsText("<Highlighters><Highlighter><EHLType>0</EHLType><DPercentile>90</DPercentile>"
                   "<StrUniqueId>{X}</StrUniqueId></Highlighter></Highlighters>" +
                   Element("FileName", kPlanPath));
  DistributionGraphSettings settings(Facts());
  settings.LoadSettings(text, missingDefault);
  ASSERT_EQ(settings.Highlighters().GetCount(), 2);
  EXPECT_EQ(settings.Highlighters().GetAt(0).GetId(), "{X}");
  EXPECT_EQ(settings.Highlighters().GetAt(1).GetType(), HL_DYNAMIC_ARROW);
  EXPECT_EQ(settings.Highlighters().GetAt(1).GetLabel(), "50%");
  // The added arrow isn't a user's change either.
  EXPECT_FALSE(settings.IsChanged());
}

TEST_F(DistributionGraphSettingsTest, PlanCopyWinsOverTheDefaultFileWhichReceivesTheSavedText) {
  // Nothing in this test creates the "data" folder, so the save has to make it before writing the
  // file.
  const fs::path defaultFile = folder.path() / "data" / "DistributionGraphDefaultSettings.xml";
  PlanTexts texts;
  DistributionGraphSettings first(Facts());
  first.LoadFromPlan(texts, defaultFile);
  first.Window().SetBool(Window::kShowTree, false, false);
  first.SetSelectedTask("A100");
  const std::string stored = first.SaveToPlan(texts, true, defaultFile);
  std::string bytes, error;
  ASSERT_TRUE(ReadWholeFile(defaultFile, bytes, error)) << error;
  // The default file and the plan receive the same bytes, including the selected task and the file
  // name.
  EXPECT_EQ(bytes, texts.GetPlanData("HISTOGRAM"));
  EXPECT_NE(bytes.find("<SelectedTask>A100</SelectedTask>"), std::string::npos);

  // Another plan without settings takes the default file.
  PlanTexts newPlan;
  DistributionGraphSettings fromDefault(Facts());
  fromDefault.LoadFromPlan(newPlan, defaultFile);
  EXPECT_FALSE(fromDefault.Window().GetBool(Window::kShowTree));

  // A plan with its own settings ignores the default file.
  PlanTexts ownPlan;
  // ShowTree is true here and false in the default file, so the value read shows which source was
  // used.
  ownPlan.SetPlanData("HISTOGRAM", SettingsText(Element("FileName", kPlanPath) + Element("ShowTree", "true")));
  DistributionGraphSettings own(Facts());
  own.LoadFromPlan(ownPlan, defaultFile);
  EXPECT_TRUE(own.Window().GetBool(Window::kShowTree));

  // Without "Use as default" the file stays as it was.
  own.Window().SetBool(Window::kShowHeader, false, false);
  // ownPlan gets a new text from this save, so an unchanged default file shows that false really
  // leaves it out.
  own.SaveToPlan(ownPlan, false, defaultFile);
  ASSERT_TRUE(ReadWholeFile(defaultFile, bytes, error));
  EXPECT_EQ(bytes, stored);
}

TEST_F(DistributionGraphSettingsTest, UnwritableDefaultFileIsSkippedSilently) {
  // An ordinary file stands where a folder would be needed, so no path below it can be created,
  // whatever rights the test runs with.
  const fs::path blocker = folder.path() / "blocker";
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(blocker, "a file, not a folder", error));
  PlanTexts texts;
  DistributionGraphSettings settings(Facts());
  settings.LoadFromPlan(texts, blocker / "DistributionGraphDefaultSettings.xml");
  EXPECT_NO_THROW(settings.SaveToPlan(texts, true, blocker / "DistributionGraphDefaultSettings.xml"));
  // Failure to write the default file mustn't cost the plan its own copy.
  EXPECT_FALSE(texts.GetPlanData("HISTOGRAM").empty());
}

// The per-user path follows XDG_DATA_HOME. The program folder is set to a different place, so a
// result built from it would fail the comparison.
TEST_F(DistributionGraphSettingsTest, DefaultFileLiesInThePerUserDataFolder) {
  ScopedConfigHome config;
  ScopedEnvironmentVariable data("XDG_DATA_HOME", folder.path().c_str());
  ApplicationContext context;
  context.m_strProgramFolder = folder.path() / "program";
  EXPECT_EQ(DistributionGraphDefaultSettingsFile(context),
            folder.path() / "Quellarion8" / "DistributionGraphDefaultSettings.xml");
}

// Resetting puts the window record and the tab records back to their built-in values, which also
// clears the selected task and returns the plot tab and result type to finish. Highlighters,
// proportions and plot properties are set beforehand to values that aren't defaults, so that a
// reset reaching them would show.
TEST_F(DistributionGraphSettingsTest, ResetFormattingKeepsHighlightersAndProportions) {
  DistributionGraphSettings settings(Facts());
  settings.LoadSettings(SettingsText(Element("FileName", kPlanPath) + Element("SelectedTask", "A100") +
                                         Element("SelectedPlotTab", "4") + Element("GridProportion", "0.3"),
                                     {{kCostTab, Element("BarFillColor", "#123456")}}),
                        missingDefault);
  settings.Highlighters().GetAt(2).SetDouble(CHighlighter::kDPercentile, 95, false);
  settings.SetPlotProperties("config");
  settings.ResetFormatting();
  EXPECT_EQ(settings.Window().GetValue(Window::kSelectedTask), "");
  EXPECT_EQ(settings.Window().GetInt(Window::kSelectedPlotTab), 0);
  EXPECT_EQ(settings.GetResultType(), kResultFinish);
  EXPECT_EQ(settings.Tab(kCostTab).GetValue(TabKey::kBarFillColor), "#000080");
  // The label is derived from the percentile, so 95 reads as "95%".
  EXPECT_EQ(settings.Highlighters().GetAt(2).GetLabel(), "95%");
  EXPECT_DOUBLE_EQ(settings.GridProportion(), 0.3);
  EXPECT_EQ(settings.PlotProperties(), "config");
  // New tab records differing from the class defaults count as changed.
  for (int tab = 0; tab < kHistogramTabCount; ++tab)
    EXPECT_EQ(settings.Tab(tab).m_bChanged, tab == kDurationTab ? 0 : 1) << tab;
  EXPECT_TRUE(settings.IsChanged());
}

// The accessors without a tab argument read the tab that SelectedPlotTab names, so the same call
// gives other values after the result type changes.
TEST_F(DistributionGraphSettingsTest, SettersAndCurrentTabAccessors) {
  DistributionGraphSettings settings(Facts());
  settings.LoadSettings("", missingDefault);
  EXPECT_EQ(settings.GetTabColour(TabKey::kBarFillColor), MakeRgb(0xFF, 0x88, 0x11));
  // Choosing NPV also moves the plot tab to 5, which is why the next reads give that tab's
  // reversed curve and colour.
  EXPECT_TRUE(settings.SetResultType(kResultNpv));
  EXPECT_EQ(settings.Window().GetInt(Window::kSelectedPlotTab), kNpvTab);
  EXPECT_TRUE(settings.GetTabBool(TabKey::kReverseCumulativeCurve));
  EXPECT_EQ(settings.GetTabValue(TabKey::kBarFillColor), "#008080");
  EXPECT_TRUE(settings.IsChanged());
  // No tab belongs to 42: the number is stored as the result type, but the plot tab stays on NPV.
  settings.SetResultType(42);
  EXPECT_EQ(settings.GetResultType(), 42);
  EXPECT_EQ(settings.Window().GetInt(Window::kSelectedPlotTab), kNpvTab);
  settings.SetSelectedTask("A200");
  settings.SetSelectedResource("R2");
  EXPECT_EQ(settings.Window().GetValue(Window::kSelectedTask), "A200");
  EXPECT_EQ(settings.Window().GetValue(Window::kSelectedResource), "R2");
  // LoadValue places 12 in the record directly, past the valid tabs 0 to 7, to reach the fallback
  // in the accessors.
  settings.Window().LoadValue(Window::kSelectedPlotTab, "12");
  EXPECT_EQ(settings.GetTabInt(TabKey::kBarGapSize), 80);  // out of range reads the first tab
  EXPECT_EQ(settings.GetTabColour(TabKey::kBarFillColor), MakeRgb(0xFF, 0x88, 0x11));
}

}  // namespace
}  // namespace quel
