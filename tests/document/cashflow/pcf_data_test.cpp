/*
 * Runs a small plan through the cash-flow data object and checks both the XML file it leaves and
 * what comes back from it. A writer loads the settings, collects the iterations in order and
 * writes the file on Close; a reader made from the same results path then lists the combinations,
 * returns the values of one, or tells whether the plan still matches. The fixture supplies the
 * plan and the settings, and several tests put hand-made or cut text in the place of the data
 * file. The expected numbers follow from three tasks of five days each.
 */
#include "document/cashflow/pcf_data.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "document/string_ids.h"
#include "platform/files/atomic_file.h"
#include "document/cashflow/custom_periods.h"
#include "document/cashflow/pcf_settings.h"
#include "core/xml/xml_element.h"
#include "tests/document/cashflow/cash_flow_test_plan.h"
#include "tests/document/cashflow/prefix_filter.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

constexpr int kPcfStandardCalendar = 0;

// The filter writes itself into the form first; the Selected flag is added by hand. The flag
// doesn't decide what is collected: the B tasks filter is not selected, yet its combination is.
XmlElement FilterForm(const std::string& description, const std::string& prefix, bool selected) {
  XmlElement form("Filter");
  PrefixFilter(description, prefix).WriteXml(form);
  form.SetAttribute("Selected", selected ? "true" : "false");
  return form;
}

// Ties the two sides by name: the ID of a resource and the description of a filter. A name without
// a counterpart leaves the combination unused.
XmlElement Combination(const std::string& resource, const std::string& filter) {
  XmlElement combination("Combination");
  combination.SetAttribute("ResName", resource);
  combination.SetAttribute("FilterName", filter);
  return combination;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::string bytes, error;
  EXPECT_TRUE(ReadWholeFile(file, bytes, error)) << error;
  return bytes;
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(file, text, error)) << error;
}

// Three weekly tasks (A1: 1 unit a day in week 1, B1: 2 in week 2, A2: 3 in
// week 3) of a labour resource at 100 a unit; filters by task ID prefix.
class PcfDataTest : public ::testing::Test {
 protected:
  PcfDataTest() {
    // Filters come from XML through this factory, so it is set before a test loads settings or
    // reads the contents of a file.
    plan.cashFlow.SetFilterFactory(&PrefixFilter::FromXml);
    lab = plan.AddResource("LAB", 100.0);
    // 8 January 2024 is a Monday, so the five days to the 12th are one working week; the same
    // holds for the other two tasks.
    const int a = plan.AddTask("A1", plan.Date(2024, 1, 8), plan.Date(2024, 1, 12), kPcfStandardCalendar);
    plan.Assign(a, lab, 1.0, kLoadingNormal);
    const int b = plan.AddTask("B1", plan.Date(2024, 1, 15), plan.Date(2024, 1, 19), kPcfStandardCalendar);
    plan.Assign(b, lab, 2.0, kLoadingNormal);
    const int c = plan.AddTask("A2", plan.Date(2024, 1, 22), plan.Date(2024, 1, 26), kPcfStandardCalendar);
    plan.Assign(c, lab, 3.0, kLoadingNormal);
    plan.settings.risk.m_nPCFCollPeriod = kPeriodTypeWeek;
    // No test writes this file; its path serves to derive that of the data file.
    results = dir.path() / "plan.rsk";
  }

  // The default start is the Monday on which A1 starts, so that each task fills one weekly period
  // of its own. Three of the five combinations can be used.
  XmlElement Settings(std::string_view startDate = "2024-01-08") {
    XmlElement root("PCFSettings");
    root.SetAttribute("xml:space", "preserve");
    root.children.push_back(MakeDateElement("StartDate", startDate));
    XmlElement& filters = root.AppendChild("Filters");
    filters.children.push_back(FilterForm("A tasks", "A", true));
    filters.children.push_back(FilterForm("B tasks", "B", false));
    XmlElement& combinations = root.AppendChild("Combinations");
    combinations.children.push_back(Combination("LAB", "A tasks"));
    combinations.children.push_back(Combination("_COST", "A tasks"));
    combinations.children.push_back(Combination("LAB", "B tasks"));
    // A resource the plan does not have, and a filter the settings do not
    // define: both skipped.
    combinations.children.push_back(Combination("NOPE", "A tasks"));
    combinations.children.push_back(Combination("LAB", "Unknown"));
    return root;
  }

  // Moves a task by whole days (start and finish).
  void Move(int task, int days) {
    plan.records.GetTask(task)->Start += days;
    plan.records.GetTask(task)->Finish += days;
  }

  // Iteration 0 as planned, iteration 1 with A2 a week later, iteration 2
  // with A2 back; then Close.
  void RunThreeIterations(CPCFData& data) {
    // Settings come first because they define the start date and the combinations to be collected;
    // Close then writes the file.
    ASSERT_TRUE(data.LoadSettings(Settings()));
    data.CollectIteration(0);
    Move(2, 7);
    data.CollectIteration(1);
    // Moving back leaves the plan as it began, so a checksum or date computed after the run still
    // belongs to it.
    Move(2, -7);
    data.CollectIteration(2);
    ASSERT_TRUE(data.Close()) << data.GetSaveError();
  }

  TempDir dir;
  CashFlowTestPlan plan;
  int lab = -1;
  std::filesystem::path results;
};

TEST_F(PcfDataTest, FileSitsBesideTheResultsFile) {
  EXPECT_EQ(CPCFData::MakeDataFilePath("/plans/Bridge.rsk"), std::filesystem::path("/plans/Bridge-PCF.xml"));
  CPCFData data(plan.cashFlow, results);
  EXPECT_EQ(data.GetPath(), dir.path() / "plan-PCF.xml");
}

TEST_F(PcfDataTest, WritesEveryIterationOfEveryCombination) {
  CPCFData data(plan.cashFlow, results);
  RunThreeIterations(data);
  EXPECT_EQ(data.GetCombinationCount(), 3);

  const std::optional<XmlElement> root = ParseXmlDocument(ReadFile(data.GetPath()));
  ASSERT_TRUE(root.has_value());
  EXPECT_EQ(root->name, "PCFData");
  std::vector<std::string> order;
  for (const XmlElement& child : root->children) order.push_back(child.name);
  EXPECT_EQ(order, (std::vector<std::string>{"Periods", "Filters", "CollectionPeriod", "CheckSum", "StartDate",
                                             "PeriodCount", "IterationCount"}));
  EXPECT_EQ(root->GetChildText("CollectionPeriod"), "1");
  EXPECT_EQ(root->GetChildText("CheckSum"), FormatDouble(plan.cashFlow.ComputeInputFingerprint()));
  EXPECT_EQ(root->GetChildText("StartDate"), "2024-01-08");
  EXPECT_EQ(root->FindChild("StartDate")->GetAttribute("INTVAL"), "20240108");
  // Iteration 1 reaches a fourth week.
  EXPECT_EQ(root->GetChildText("PeriodCount"), "4");
  EXPECT_EQ(root->GetChildText("IterationCount"), "3");
  const std::vector<const XmlElement*> periods = root->FindChild("Periods")->ChildrenNamed("Period");
  ASSERT_EQ(periods.size(), 4u);
  for (std::size_t i = 0; i < periods.size(); ++i)
    EXPECT_EQ(periods[i]->GetChildText("Date"), Format("%d", plan.Date(2024, 1, 8) + 7 * static_cast<int>(i)));

  // Filters and resources most recently added first; two combinations of one
  // filter share its element.
  const std::vector<const XmlElement*> filters = root->FindChild("Filters")->ChildrenNamed("Filter");
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0]->GetAttribute("name"), "B tasks");
  EXPECT_EQ(filters[1]->GetAttribute("name"), "A tasks");
  EXPECT_EQ(filters[1]->children.front().name, "Resources");
  EXPECT_EQ(filters[1]->children.back().name, "FilterDefinition");
  EXPECT_EQ(filters[1]->children.back().GetChildText("Description"), "A tasks");
  const std::vector<const XmlElement*> resources = filters[1]->FindChild("Resources")->ChildrenNamed("Resource");
  ASSERT_EQ(resources.size(), 2u);
  EXPECT_EQ(resources[0]->GetAttribute("name"), "_COST");
  EXPECT_EQ(resources[1]->GetAttribute("name"), "LAB");
  const std::vector<const XmlElement*> iterations = resources[1]->FindChild("Iterations")->ChildrenNamed("Iteration");
  ASSERT_EQ(iterations.size(), 3u);
  // Five days of one unit in week 1, nothing of the A tasks in week 2, five days of three in week
  // 3. The text ends with the last week that has a value, so it holds three numbers although the
  // file counts four periods.
  EXPECT_EQ(iterations[0]->text, "5.000000#0.000000#15.000000");
  // The latest finish among the tasks of the filter, here that of A2.
  EXPECT_EQ(iterations[0]->GetAttribute("FinishDate"), Format("%d", plan.Date(2024, 1, 26)));
  // A2 now runs from 29 January to 2 February: its 15 moves to the fourth place and leaves a 0 in
  // the third.
  EXPECT_EQ(iterations[1]->text, "5.000000#0.000000#0.000000#15.000000");
  EXPECT_EQ(iterations[1]->GetAttribute("FinishDate"), Format("%d", plan.Date(2024, 2, 2)));
  const XmlElement* cost = resources[0]->FindChild("Iterations")->FindChild("Iteration");
  // The unit series times the rate of 100: 5 gives 500 and 15 gives 1500.
  EXPECT_EQ(cost->text, "500.000000#0.000000#1500.000000");
}

TEST_F(PcfDataTest, ReadsOneCombinationPeriodMajorWithZerosForShortSeries) {
  {
    CPCFData data(plan.cashFlow, results);
    RunThreeIterations(data);
  }
  CPCFData reader(plan.cashFlow, results);
  std::vector<double> values;
  std::vector<int> finishes;
  ASSERT_TRUE(reader.ReadCombination("A tasks", "LAB", values, finishes));
  EXPECT_EQ(reader.GetPeriodCount(), 4);
  EXPECT_EQ(reader.GetIterationCount(), 3);
  EXPECT_EQ(reader.GetCollectionPeriod(), kPeriodTypeWeek);
  EXPECT_EQ(reader.GetStartDate(), plan.Date(2024, 1, 8));
  // values[p * 3 + i]: period p of iteration i.
  EXPECT_EQ(values, (std::vector<double>{5, 5, 5, 0, 0, 0, 15, 0, 15, 0, 15, 0}));
  EXPECT_EQ(finishes, (std::vector<int>{plan.Date(2024, 1, 26), plan.Date(2024, 2, 2), plan.Date(2024, 1, 26)}));

  ASSERT_TRUE(reader.ReadCombination("B tasks", "LAB", values, finishes));
  EXPECT_EQ(values, (std::vector<double>{0, 0, 0, 10, 10, 10, 0, 0, 0, 0, 0, 0}));

  // A filter without that resource, an unknown filter: false, with the
  // vectors sized by the file's counts.
  EXPECT_FALSE(reader.ReadCombination("B tasks", "_COST", values, finishes));
  // Four periods times three iterations: the vector keeps its full size, filled with zeros,
  // although the call returns false.
  EXPECT_EQ(values, std::vector<double>(12, 0.0));
  EXPECT_FALSE(reader.ReadCombination("C tasks", "LAB", values, finishes));
  std::filesystem::remove(reader.GetPath());
  // The same reader succeeded before, so a call reads the file again instead of answering from
  // what it remembers.
  EXPECT_FALSE(reader.ReadCombination("A tasks", "LAB", values, finishes));
}

TEST_F(PcfDataTest, ListsItsCombinationsWithTheirFilters) {
  {
    CPCFData data(plan.cashFlow, results);
    RunThreeIterations(data);
  }
  CPCFData reader(plan.cashFlow, results);
  std::vector<CashFlowCombination> pairs;
  ASSERT_TRUE(reader.ReadContents(pairs));
  ASSERT_EQ(pairs.size(), 3u);
  // In the order of the file, where later additions come first: LAB of the B tasks, then _COST and
  // LAB of the A tasks.
  EXPECT_EQ(pairs[0].resource, lab);
  EXPECT_EQ(pairs[0].filter->GetDescription(), "B tasks");
  // The cast by reference throws if the factory made another type, and the prefix shows that the
  // filter's own data came through the file.
  EXPECT_EQ(dynamic_cast<const PrefixFilter&>(*pairs[0].filter).GetPrefix(), "B");
  EXPECT_EQ(pairs[1].resource, 0);
  EXPECT_EQ(pairs[1].filter->GetDescription(), "A tasks");
  EXPECT_EQ(pairs[2].resource, lab);
  // Two pairs with the same filter element still get filter objects of their own.
  EXPECT_NE(pairs[1].filter.get(), pairs[2].filter.get());

  // A resource the plan no longer has is left out.
  plan.records.GetResource(lab)->ID = "LABOUR";
  ASSERT_TRUE(reader.ReadContents(pairs));
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].resource, 0);

  std::filesystem::remove(reader.GetPath());
  EXPECT_FALSE(reader.ReadContents(pairs));
  // The failed call leaves the earlier list in place.
  EXPECT_EQ(pairs.size(), 1u);
}

TEST_F(PcfDataTest, CheckFileTellsCurrentChangedAndMissing) {
  CPCFData reader(plan.cashFlow, results);
  EXPECT_EQ(reader.CheckFile(), kPcfFileMissing);
  EXPECT_EQ(reader.GetMessage(), "There is no file with probabilistic data or this file can't be opened.");
  EXPECT_FALSE(reader.OpenFile());
  {
    CPCFData data(plan.cashFlow, results);
    RunThreeIterations(data);
  }
  EXPECT_TRUE(reader.OpenFile());
  EXPECT_EQ(reader.CheckFile(), kPcfFileCurrent);
  EXPECT_EQ(reader.GetMessage(), "");

  // Display settings are not analysis inputs.
  plan.dates.Settings().m_eDateFormat = 7;
  plan.settings.display.m_eDurFormat = 1;
  plan.dates.Settings().m_dHoursPerDay = 10.0;
  EXPECT_EQ(reader.CheckFile(), kPcfFileCurrent);

  // CheckFile compares with the plan as it stands at each call: adding 1 here makes the file
  // outdated, and taking it away again makes it current.
  plan.records.GetTask(1)->RemainingDuration += 1;
  EXPECT_EQ(reader.CheckFile(), kPcfFilePlanChanged);
  EXPECT_EQ(reader.GetMessage(), "The plan has changed since the probabilistic data was generated.");
  plan.records.GetTask(1)->RemainingDuration -= 1;
  EXPECT_EQ(reader.CheckFile(), kPcfFileCurrent);

  // A damaged (cut short) file cannot be used.
  const std::string text = ReadFile(reader.GetPath());
  // Half of the text leaves elements open, which is no longer XML; the result is the same as for a
  // file that doesn't exist.
  WriteFile(reader.GetPath(), text.substr(0, text.size() / 2));
  EXPECT_EQ(reader.CheckFile(), kPcfFileMissing);
  EXPECT_FALSE(reader.OpenFile());
  // A file without a CheckSum counts as "0".
  WriteFile(reader.GetPath(), "<PCFData><PeriodCount>0</PeriodCount></PCFData>");
  // The file parses, so it is not missing; the 0 simply doesn't equal the plan's number.
  EXPECT_EQ(reader.CheckFile(), kPcfFilePlanChanged);
}

TEST_F(PcfDataTest, TasksFinishingBeforeTheStartGiveAnEmptySeries) {
  CPCFData data(plan.cashFlow, results);
  ASSERT_TRUE(data.LoadSettings(Settings("2024-01-20")));
  data.CollectIteration(0);
  ASSERT_TRUE(data.Close());
  std::vector<double> values;
  std::vector<int> finishes;
  CPCFData reader(plan.cashFlow, results);
  ASSERT_TRUE(reader.ReadCombination("B tasks", "LAB", values, finishes));
  // B finishes on the 19th, before the start: an empty text, its finish
  // still written; the A tasks set the period count (A2 in the week from
  // Saturday the 20th, and the profile's extra sub-unit in the next).
  EXPECT_EQ(reader.GetPeriodCount(), 2);
  // One iteration of two periods, both 0 because B has no value on or after the start.
  EXPECT_EQ(values, (std::vector<double>{0, 0}));
  EXPECT_EQ(finishes, (std::vector<int>{plan.Date(2024, 1, 19)}));
  const std::string text = ReadFile(reader.GetPath());
  EXPECT_NE(text.find(Format("<Iteration FinishDate=\"%d\"></Iteration>", plan.Date(2024, 1, 19))), std::string::npos);
}

TEST_F(PcfDataTest, SettingsWithoutUsableCombinationsCollectNothing) {
  CPCFData data(plan.cashFlow, results);
  EXPECT_FALSE(data.LoadSettings(std::string_view("<PCFSettings><Filters>")));
  XmlElement settings = Settings();
  settings.RemoveChildren("Combinations");
  EXPECT_FALSE(data.LoadSettings(settings));
  settings = Settings();
  XmlElement* combinations = settings.FindChild("Combinations");
  // Removes the three usable combinations and leaves the one with an unknown resource and the one
  // with an undefined filter.
  combinations->children.erase(combinations->children.begin(), combinations->children.begin() + 3);
  EXPECT_FALSE(data.LoadSettings(settings));
  EXPECT_EQ(data.GetCombinationCount(), 0);
}

TEST_F(PcfDataTest, StartDateFallsBackToTheDiscountStart) {
  plan.info.DCFStartDate = plan.Date(2024, 1, 15);
  // One start is empty, the other has a thirteenth month; neither is a date, so both take the
  // fallback.
  for (std::string_view start : {std::string_view(""), std::string_view("2024-13-45")}) {
    CPCFData data(plan.cashFlow, results);
    ASSERT_TRUE(data.LoadSettings(Settings(start)));
    EXPECT_EQ(data.GetStartDate(), plan.Date(2024, 1, 15));
  }
}

TEST_F(PcfDataTest, CustomPeriodsAreReloadedForTheRun) {
  // The first boundary lies before the start of 8 January, so the first period is counted from
  // that start. A1 falls in it with 5, A2 in the second with 15.
  const std::vector<int> boundaries = {plan.Date(2024, 1, 1), plan.Date(2024, 1, 17), plan.Date(2024, 2, 1)};
  // Stored as plan text after the plan was built, so the run has to fetch the list from there.
  plan.texts.SetPlanData(kCustomPeriodsPlanText, WriteCustomPeriodsText(boundaries));
  plan.settings.risk.m_nPCFCollPeriod = kPeriodTypeCustom;
  CPCFData data(plan.cashFlow, results);
  ASSERT_TRUE(data.LoadSettings(Settings()));
  data.CollectIteration(0);
  ASSERT_TRUE(data.Close());
  std::vector<double> values;
  std::vector<int> finishes;
  ASSERT_TRUE(data.ReadCombination("A tasks", "LAB", values, finishes));
  // 8 to 16 January, then 17 January on.
  EXPECT_EQ(values, (std::vector<double>{5, 15}));
  const std::optional<XmlElement> root = ParseXmlDocument(ReadFile(data.GetPath()));
  ASSERT_TRUE(root.has_value());
  EXPECT_EQ(root->FindChild("Periods")->children[1].GetChildText("Date"), Format("%d", boundaries[1]));
}

TEST_F(PcfDataTest, NamesWithApostrophesAndMarkupKeepOneElementEach) {
  plan.records.GetResource(lab)->ID = "O'Neil & <Sons>";
  XmlElement settings = Settings();
  XmlElement* filters = settings.FindChild("Filters");
  // The name holds both kinds of quotes, so a lookup that puts it between quotes of either kind
  // would break.
  filters->children.push_back(FilterForm("Bob's \"tasks\"", "B", true));
  settings.FindChild("Combinations")->children = {Combination("O'Neil & <Sons>", "Bob's \"tasks\"")};
  CPCFData data(plan.cashFlow, results);
  // Passed as text, so the names are also escaped and parsed on the way in.
  ASSERT_TRUE(data.LoadSettings(WriteXmlDocument(settings)));
  data.CollectIteration(0);
  // The second iteration must find the elements made by the first. If the name didn't match,
  // another Filter would be added and the count below would be 2.
  data.CollectIteration(1);
  ASSERT_TRUE(data.Close());
  const std::optional<XmlElement> root = ParseXmlDocument(ReadFile(data.GetPath()));
  ASSERT_TRUE(root.has_value());
  ASSERT_EQ(root->FindChild("Filters")->children.size(), 1u);
  std::vector<double> values;
  std::vector<int> finishes;
  ASSERT_TRUE(data.ReadCombination("Bob's \"tasks\"", "O'Neil & <Sons>", values, finishes));
  EXPECT_EQ(values, (std::vector<double>{0, 0, 10, 10}));
}

TEST_F(PcfDataTest, DamagedCountsAreCheckedBeforeUse) {
  CPCFData reader(plan.cashFlow, results);
  std::vector<double> values;
  std::vector<int> finishes;
  // Two periods, one filter and one resource, left open so that each case can put its own
  // iterations between head and tail.
  const std::string head =
      "<PCFData><Periods><Period><Date>1</Date></Period><Period><Date>2</Date></Period></Periods>"
      "<Filters><Filter name=\"F\"><Resources><Resource name=\"LAB\"><Iterations>";
  const std::string tail = "</Iterations></Resource></Resources></Filter></Filters>";
  // More iterations and values than the counts allow: the extra are ignored.
  WriteFile(reader.GetPath(), head +
                                  "<Iteration FinishDate=\"7\">1#2#3#4</Iteration><Iteration>5</Iteration>"
                                  "<Iteration FinishDate=\"9\">6#7</Iteration>" +
                                  tail + "<PeriodCount>2</PeriodCount><IterationCount>2</IterationCount></PCFData>");
  ASSERT_TRUE(reader.ReadCombination("F", "LAB", values, finishes));
  // Two periods of two iterations: 1 and 5, then 2 and a 0, because the second iteration has no
  // second value. The third iteration is dropped.
  EXPECT_EQ(values, (std::vector<double>{1, 5, 2, 0}));
  // An iteration without FinishDate gives 0.
  EXPECT_EQ(finishes, (std::vector<int>{7, 0}));
  // A period count beyond the Period elements is cut to them; counts no
  // reader could hold, or negative ones, do not allocate.
  WriteFile(reader.GetPath(), head + "<Iteration>1#2#3</Iteration>" + tail +
                                  "<PeriodCount>900000000</PeriodCount><IterationCount>1</IterationCount></PCFData>");
  ASSERT_TRUE(reader.ReadCombination("F", "LAB", values, finishes));
  EXPECT_EQ(values, (std::vector<double>{1, 2}));
  WriteFile(reader.GetPath(),
            head + tail + "<PeriodCount>2</PeriodCount><IterationCount>2000000000</IterationCount></PCFData>");
  // Too many iterations are refused, unlike too many periods, which were cut above.
  EXPECT_FALSE(reader.ReadCombination("F", "LAB", values, finishes));
  WriteFile(reader.GetPath(), head + "<Iteration>1#x#3</Iteration>" + tail +
                                  "<PeriodCount>-5</PeriodCount><IterationCount>-1</IterationCount></PCFData>");
  // Negative counts act as 0, so the call succeeds with empty vectors.
  ASSERT_TRUE(reader.ReadCombination("F", "LAB", values, finishes));
  EXPECT_TRUE(values.empty());
  EXPECT_TRUE(finishes.empty());
}

TEST_F(PcfDataTest, CountsAboveWhatTheFileOrThePlanHoldsAreRefused) {
  CPCFData reader(plan.cashFlow, results);
  plan.settings.risk.m_nPCFCollPeriod = kPeriodTypeWeek;
  // Together with the weekly period this sets how many values the plan itself could write, which
  // the last case goes beyond.
  plan.settings.risk.m_nRiskIterations = 2;
  // Builds a file whose filter F holds the given iterations, while G holds three. The Period
  // elements are empty because their number is what counts here.
  const auto file = [](int periods, const std::string& iterations, const std::string& counts) {
    std::string text = "<PCFData><Periods>";
    for (int p = 0; p < periods; ++p) text += "<Period/>";
    text += "</Periods><Filters><Filter name=\"F\"><Resources><Resource name=\"LAB\"><Iterations>" + iterations +
            "</Iterations></Resource></Resources></Filter><Filter name=\"G\"><Resources><Resource name=\"LAB\">"
            "<Iterations><Iteration/><Iteration/><Iteration/></Iterations></Resource></Resources></Filter></Filters>"
            "<CollectionPeriod>1</CollectionPeriod>" +
            counts + "</PCFData>";
    return text;
  };
  struct Case {
    const char* what;
    std::string text;
    const char* filter;
    bool reads = false;
  };
  const std::string two = "<Iteration>1</Iteration><Iteration>2</Iteration>";
  const Case cases[] = {
      // A tiny file asking for billions of iterations, with or without periods.
      {"iterations without periods", file(0, two, "<PeriodCount>0</PeriodCount><IterationCount>2000000000</IterationCount>"),
       "F"},
      {"more iterations than present", file(2, two, "<PeriodCount>2</PeriodCount><IterationCount>3</IterationCount>"), "F"},
      // G holds three iterations of its own.
      {"another filter's count is not this one's", file(2, two, "<PeriodCount>2</PeriodCount><IterationCount>3</IterationCount>"),
       "G", true},
      {"more than any combination holds", file(2, two, "<PeriodCount>2</PeriodCount><IterationCount>4</IterationCount>"),
       "none"},
      // Three iterations of more weeks than the plan's axis holds for its
      // two requested iterations.
      {"more values than the plan writes", file(8000, "<Iteration/><Iteration/><Iteration/>",
                                                "<PeriodCount>8000</PeriodCount><IterationCount>3</IterationCount>"),
       "F"},
  };
  for (const Case& c : cases) {
    WriteFile(reader.GetPath(), c.text);
    // Filled beforehand to show that a refusal empties both vectors, unlike a combination that is
    // merely absent, which leaves zeros.
    std::vector<double> values(3, 1.0);
    std::vector<int> finishes(3, 1);
    const bool read = reader.ReadCombination(c.filter, "LAB", values, finishes);
    EXPECT_EQ(read, c.reads) << c.what;
    if (c.reads) {
      EXPECT_EQ(finishes.size(), 3u) << c.what;
      continue;
    }
    EXPECT_TRUE(values.empty()) << c.what;
    EXPECT_TRUE(finishes.empty()) << c.what;
    // The message shown is that of a missing file; the particular reason is kept in
    // GetReadProblem.
    EXPECT_EQ(reader.GetMessage(), LoadResString(kStrNoDataFile)) << c.what;
    EXPECT_FALSE(reader.GetReadProblem().empty()) << c.what;
  }
  // The same three iterations within the plan's limit read.
  plan.settings.risk.m_nRiskIterations = 1000;
  // Index 4 is the last case, the one with 8000 weeks; a case added before it would shift the
  // index.
  WriteFile(reader.GetPath(), cases[4].text);
  std::vector<double> values;
  std::vector<int> finishes;
  EXPECT_TRUE(reader.ReadCombination("F", "LAB", values, finishes)) << reader.GetReadProblem();
  EXPECT_EQ(values.size(), 3u * 8000u);
  EXPECT_TRUE(reader.GetReadProblem().empty());
}

TEST_F(PcfDataTest, AStoppedRunWritesWhatItCollected) {
  CPCFData data(plan.cashFlow, results);
  ASSERT_TRUE(data.LoadSettings(Settings()));
  data.CollectIteration(0);
  ASSERT_TRUE(data.Close());
  const std::optional<XmlElement> root = ParseXmlDocument(ReadFile(data.GetPath()));
  ASSERT_TRUE(root.has_value());
  EXPECT_EQ(root->GetChildText("IterationCount"), "1");
}

TEST_F(PcfDataTest, AFailedSaveIsReportedAndKeepsNoPartialFile) {
  // The folder is not there and is not created, so loading and collecting still succeed and the
  // failure appears on Close.
  CPCFData data(plan.cashFlow, dir.path() / "missing" / "plan.rsk");
  ASSERT_TRUE(data.LoadSettings(Settings()));
  data.CollectIteration(0);
  EXPECT_FALSE(data.Close());
  EXPECT_FALSE(data.GetSaveError().empty());
  EXPECT_FALSE(std::filesystem::exists(data.GetPath()));
}

}  // namespace

}  // namespace quel
