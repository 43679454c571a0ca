/*
 * Tests how a plan's resources, their supplies, sub-resources and escalation profiles pass through
 * XML, both in the plan file and in the separate resource exchange file. FillResources builds a
 * plan with the awkward cases, WritePlan saves it, and the round trips compare the resource lists
 * of the source and target plans. The reading rules are tested on small hand-written files, put
 * together by PlanWithResources and Resource and read by the fixture. The fixture keeps the last
 * plan and its import run, so that a test can look at the resources and the warnings together.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/default_cost_resources.h"
#include "exchange/xml/quellarion_xml_export.h"
#include "exchange/xml/xml_resource_export.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/resources/plan_resources.h"
#include "model/resources/sub_resource_profiles.h"
#include "platform/widgets/progress_window.h"
#include "tests/exchange/xml/xml_plan_test_support.h"

namespace quel {

// Readable differences in failed comparisons.
void PrintTo(const CResource& r, std::ostream* out) {
  *out << "{" << r.ID << " '" << r.Description << "' cal " << r.Calendar << "/" << r.WorkCalendar << " load "
       << r.DefaultLoading << " level " << r.Level << " cost " << r.Cost << "/" << r.UnitCost << " supply "
       << r.SupplyType << " " << r.SupplyAmount << " points";
  // Points print as supply@date and sub-resources as resource index:amount:code, in list order,
  // since a different order also makes two resources unequal.
  for (const SupplyPoint& p : r.Supplies) *out << " " << p.Supply << "@" << p.Date;
  *out << " subs";
  for (const CSubResourceEntry& e : r.SubResources) *out << " " << e.Resource << ":" << e.Amount << ":" << e.Code;
  *out << " flags " << r.IsSystemType << r.IsSystemAssignable << r.IsSystemResource << " unit '" << r.UnitOfMeasure
       << "' prefix '" << r.PrefixDescriptor << "'}";
}

namespace {

// The resources as the file carries them: the plan's own numbers aside.
std::vector<CResource> Resources(const CBrenmoDoc& plan) {
  std::vector<CResource> resources;
  for (int r = 0; r < plan.GetRecords().GetResourceCount(); ++r) {
    // Works on a copy, so clearing the number for the comparison leaves the plan as it was.
    resources.push_back(*plan.GetResource(r));
    resources.back().Number = 0;
  }
  return resources;
}

// Gives a negative index when the plan has no such resource; the tests for absent resources rely
// on that.
int IndexOf(const CBrenmoDoc& plan, std::string_view id) { return plan.FindResourceById(id); }

// Loading 3 and cost 12.5 are the values that the test of the written text expects for CRANE. A
// calendar of -1 means none.
CResource& AddResource(CBrenmoDoc& plan, std::string_view id, int calendar) {
  plan.AddResource(id, std::string(id) + " described", 3, 12.5, calendar, false, true, false);
  // Relies on the plan appending new resources at the end. The callers finish with the returned
  // reference before they add another resource.
  return *plan.GetResource(plan.GetRecords().GetResourceCount() - 1);
}

// Constant, infinite and profiled resources, one on a second calendar,
// and sub-resources constant and escalated over three profile periods.
void FillResources(CBrenmoDoc& plan) {
  // A failed ASSERT leaves only this function, and the calling test goes on. The macro also
  // requires the function to return void.
  ASSERT_TRUE(plan.AddCalendar("Night's shift"));
  const int day = plan.GetSubUnitsPerDay();
  // Dates are counted in sub-units from 0, so the three profile periods begin on day 0, day 7 and
  // day 21.
  const std::vector<int> starts{0, 7 * day, 21 * day};
  plan.GetProfiles().SetPeriodStarts(starts, plan.GetTimeAxisLength());

  CResource& crane = AddResource(plan, "CRANE", plan.FindCalendar("Night's shift"));
  crane.SupplyType = kSupplyConstant;
  crane.SupplyAmount = 2.5;
  crane.Level = true;
  crane.UnitOfMeasure = "h";
  crane.PrefixDescriptor = "crane";
  // The quotes, ampersand and angle brackets must survive escaping. The name is in upper case
  // already, because reading turns names into upper case and the comparison would fail otherwise.
  CResource& crew = AddResource(plan, "CREW'S \"A\" & <B>", -1);
  crew.SupplyType = kSupplyProfiled;
  CBrenmoDoc::AddResourceSupplyPoint(crew, 4, 0);
  // A supply of 4 holds from day 0 and one of 6.25 from day 14. The fraction shows whether
  // decimals are kept.
  CBrenmoDoc::AddResourceSupplyPoint(crew, 6.25, 14 * day);
  crew.UnitOfMeasure = "men";
  CResource& steel = AddResource(plan, "STEEL", 0);
  steel.IsSystemType = true;
  // An XML parser turns a plain CR LF into LF, so the carriage return comes back only if the
  // writer escapes it.
  steel.Description = "two\r\nlines";

  // Sub-resources refer to other resources by index, so the indexes are looked up once the three
  // new resources are in the plan.
  const int cost = IndexOf(plan, "_COST");
  const int craneIndex = IndexOf(plan, "CRANE");
  const int crewIndex = IndexOf(plan, "CREW'S \"A\" & <B>");
  const int steelIndex = IndexOf(plan, "STEEL");
  // CRANE gets two sub-resources and STEEL one. The progress test counts on these three.
  ASSERT_TRUE(plan.AddSubResourceChecked(craneIndex, cost, 80, kSubResourceConstant));
  ASSERT_TRUE(plan.AddSubResourceChecked(craneIndex, crewIndex, 1.5, kSubResourceConstant));
  ASSERT_TRUE(plan.AddSubResourceChecked(steelIndex, cost, 1000, kSubResourceConstant));
  CSubResourceEntry& escalated = plan.GetResource(steelIndex)->SubResources[0];
  // The entry has to be given a profile before values can be set in it; from then on its code
  // leads to the profile.
  ASSERT_TRUE(plan.AddSubResourceProfile(escalated));
  // Index 0 is the period from day 0, index 1 the one from day 7 and index 2 the one from day 21.
  plan.SetSubResourceProfileValue(escalated, 0, 1000);
  plan.SetSubResourceProfileValue(escalated, 1, 1100.5);
  plan.SetSubResourceProfileValue(escalated, 2, 1250.25);
  plan.RebuildResourceCalendars();
}

std::filesystem::path WritePlan(ImportTestContext& test, CBrenmoDoc& plan, const std::string& name) {
  const std::filesystem::path file = test.Files() / name;
  // Only EXPECT is possible in a function that returns a value, so the path is returned even if
  // the export failed.
  EXPECT_EQ(CQuellarionXMLExport(plan, file, nullptr).GetResult(), XmlPlanWriteResult::Written);
  return file;
}

// The configuration text goes inside ProfileDates. Left out, it gives an empty ProfileDates
// element, not a missing one.
std::string PlanWithResources(const std::string& resources, const std::string& configuration = "") {
  return "<qlp:Plan xmlns:qlp=\"urn:quellarion:plan\" XmlFileVersion=\"2.1\"><Resources><Configuration>"
         "<ProfileDates>" +
         configuration + "</ProfileDates></Configuration>" + resources + "</Resources></qlp:Plan>";
}

// The strings go in as they are, so special characters must already be escaped by the caller.
// Unlike the writer, this sets no Name attribute: the reader takes the name from the child
// element.
std::string Resource(const std::string& name, const std::string& children = "") {
  return "<Resource><Name>" + name + "</Name>" + children + "</Resource>";
}

bool HasWarningWith(const CImport& run, std::string_view text) {
  for (const std::string& warning : run.GetWarnings())
    if (warning.find(text) != std::string::npos) return true;
  return false;
}

// The members are destroyed in reverse order: the run first, then the plan it refers to, and the
// test context last.
class XmlResourcesSection : public ::testing::Test {
 protected:
  // Reads the hand-written plan file into a new plan.
  CBrenmoDoc& Read(const std::string& text) {
    // Each call replaces the plan and the run, so references obtained from an earlier Read must
    // not be used afterwards.
    target_ = test_.MakeNewPlan();
    // The run is kept as a member because its warnings are looked at after Read has returned.
    run_ = std::make_unique<CImport>(test_.Context(), *target_);
    EXPECT_EQ(run_->ReadXmlPlan(*target_, test_.WriteFile("resources.plnx", text)), 1);
    return *target_;
  }
  const CResource& Get(std::string_view id) {
    const int index = IndexOf(*target_, id);
    EXPECT_GE(index, 0) << id;
    // A missing resource has already failed the expectation; falling back to index 0 keeps the
    // test from reading outside the list.
    return *target_->GetResource(index < 0 ? 0 : index);
  }

  ImportTestContext test_;
  std::unique_ptr<CBrenmoDoc> target_;
  std::unique_ptr<CImport> run_;
};

TEST_F(XmlResourcesSection, ResourcesAndProfilesComeBackEqualWhateverTheDecimalSymbol) {
  const auto source = test_.MakeNewPlan();
  FillResources(*source);
  // With these symbols the plan itself would show 1250.25 as 1.250,25. The file must use a decimal
  // point regardless, as the target plan has other settings and would misread it.
  source->GetNumberFormat().SetDecimalSymbol(",");
  source->GetNumberFormat().SetThousandsSeparator(".");
  const std::filesystem::path file = WritePlan(test_, *source, "resources.plnx");
  ASSERT_TRUE(ValidatesAgainstPlanSchema(file));

  target_ = test_.MakeNewPlan();
  CImport run(test_.Context(), *target_);
  ASSERT_EQ(run.ReadXmlPlan(*target_, file), 1);
  // Sub-resources hold indexes, so equal lists also mean that the resources came back in the same
  // order.
  EXPECT_EQ(Resources(*target_), Resources(*source));
  const SubResourceProfiles& expected = source->GetProfiles();
  const SubResourceProfiles& actual = target_->GetProfiles();
  EXPECT_EQ(std::vector<int>(actual.GetDates().begin(), actual.GetDates().end()),
            std::vector<int>(expected.GetDates().begin(), expected.GetDates().end()));
  EXPECT_EQ(std::vector<double>(actual.GetValues().begin(), actual.GetValues().end()),
            std::vector<double>(expected.GetValues().begin(), expected.GetValues().end()));
  // The cost resources are the plan's again.
  EXPECT_EQ(target_->GetPlanResources().GetCostResource(), IndexOf(*target_, "_COST"));
  // The plan remembers its default cost resources by index, and these must point into the list
  // that was just read.
  EXPECT_EQ(target_->GetDefaultCostResource(kExpensesResource), IndexOf(*target_, "_EXPENSES"));
  EXPECT_TRUE(run.GetWarnings().empty());
}

TEST_F(XmlResourcesSection, ReadingShowsEachCalendarResourceAndSubResource) {
  const auto source = test_.MakeNewPlan();
  FillResources(*source);
  const std::filesystem::path file = WritePlan(test_, *source, "progress.plnx");
  target_ = test_.MakeNewPlan();
  CImport run(test_.Context(), *target_);
  auto window = std::make_unique<RecordingProgressWindow>();
  // Taken before the move: the run owns the window from then on, and the reference stays good
  // while the run lives.
  const RecordingProgressWindow& shown = *window;
  run.SetProgressWindow(std::move(window));
  ASSERT_EQ(run.ReadXmlPlan(*target_, file), 1);
  std::vector<std::string> items;
  // Other progress texts, such as section headings, are dropped, so this test does not depend on
  // them.
  for (const std::string& text : shown.Texts())
    if (text.starts_with("Importing calendar (") || text.starts_with("Importing resource (") ||
        text.starts_with("Importing sub resource ("))
      items.push_back(text);
  // The first and the last of each kind (every 64th on larger plans); the
  // new plan's own cost resources bring four of the sub-resource entries.
  EXPECT_EQ(items, (std::vector<std::string>{
                       "Importing calendar (1 of 4) Standard", "Importing calendar (4 of 4) Night's shift",
                       "Importing resource (1 of 8) _COST - Cost", "Importing resource (8 of 8) STEEL - two\r\nlines",
                       "Importing sub resource (1 of 7)", "Importing sub resource (7 of 7)"}));
}

TEST_F(XmlResourcesSection, WrittenResourceHasItsChildrenInOrderWithTheirComments) {
  const auto source = test_.MakeNewPlan();
  FillResources(*source);
  const std::string bytes = ReadImportTestFile(WritePlan(test_, *source, "written.plnx"));
  // One unbroken piece of text, so a changed order, a missing comment or added white space fails
  // it. The name appears twice, as an attribute and as a child element.
  EXPECT_NE(bytes.find("<Resource Name=\"CRANE\"><CalendarName>Night's shift</CalendarName><Cost>12.500000</Cost>"
                       "<DefaultLoading><!--Values are: 1 = Front, 2 = Back, 3 = Spread, 4 = Normal-->3"
                       "</DefaultLoading><Description>CRANE described</Description><Level>true</Level>"
                       "<IsSystemAssignable>true</IsSystemAssignable><IsSystemResource>false</IsSystemResource>"
                       "<IsSystemType>false</IsSystemType><Name>CRANE</Name><SubResources>"
                       "<SubResource Name=\"_COST\"><Amount>80.000000</Amount><AmountType><!--Values are for cost "
                       "uncertainty: 0 = None, 1 = Escalated, 2 = Distribution-->0</AmountType>"
                       "<ResourceName>_COST</ResourceName></SubResource>"),
            std::string::npos);
  // The unit "h" and the prefix "crane" share one element, joined by a plus sign.
  EXPECT_NE(bytes.find("</SubResources><SupplyAmount>2.500000</SupplyAmount><SupplyType><!--Values are: "
                       "0=estInfinite, 1=estConstant, 2=estProfiled-->1</SupplyType>"
                       "<UnitOfMeasure>h+crane</UnitOfMeasure></Resource>"),
            std::string::npos);
  // The value of the first period stands alone as InitialValue; later periods follow as pairs of
  // date and value.
  EXPECT_NE(bytes.find("<ProfileValues><InitialValue>1000.000000</InitialValue><ProfileValue><Date>"),
            std::string::npos);
  EXPECT_NE(bytes.find("<Value>1100.500000</Value>"), std::string::npos);
  // A calendar index of -1 is written as this fixed text with its angle brackets escaped, and the
  // reader turns it back into -1.
  EXPECT_NE(bytes.find("<CalendarName>&lt;No Calendar&gt;</CalendarName>"), std::string::npos);
}

TEST_F(XmlResourcesSection, NamesAreUpperCasedAndALaterElementUpdatesTheFirst) {
  // Both elements name the same resource once "abc" is in upper case. The second has no Cost, so
  // the 1 of the first is lost, while its supply of 5 is added after the 3.
  CBrenmoDoc& plan = Read(PlanWithResources(
      Resource("abc", "<Cost>1</Cost><SupplyType>2</SupplyType><ProfileSupplies><ProfileSupply><Date>2027-01-04</Date>"
                      "<Supply>3</Supply></ProfileSupply></ProfileSupplies>") +
      Resource("ABC", "<Description>second</Description><SupplyType>2</SupplyType><ProfileSupplies><ProfileSupply>"
                      "<Date>2027-01-11</Date><Supply>5</Supply></ProfileSupply></ProfileSupplies>")));
  int count = 0;
  for (int r = 0; r < plan.GetRecords().GetResourceCount(); ++r) count += plan.GetResource(r)->ID == "ABC";
  EXPECT_EQ(count, 1);
  const CResource& abc = Get("ABC");
  EXPECT_EQ(abc.Description, "second");
  // A missing number reads 0; supply entries add up.
  EXPECT_EQ(abc.Cost, 0);
  // Stops the test if there are not two points, since both are indexed below.
  ASSERT_EQ(abc.SupplyCount(), 2);
  EXPECT_EQ(abc.Supplies[0].Supply, 3);
  EXPECT_EQ(abc.Supplies[1].Supply, 5);
}

// The children to read and the values expected from them; a calendar of -1 stands for none.
struct ResourceCase {
  const char* name;
  std::string children;
  int supplyType;
  int supplyCount;
  int calendar;
  const char* unit;
  const char* prefix;
};

TEST_F(XmlResourcesSection, EachValueFollowsItsReadingRule) {
  // The supply type decides whether supplies are kept: type 1 drops the entry although it comes
  // earlier in the element. An unknown type 5 and a missing type both become infinite. Units lose
  // their outer blanks but keep inner ones, and are split at the first plus only, so "t+per+day"
  // gives "t" and "per+day".
  const std::vector<ResourceCase> cases = {
      {"PROFILED_WITHOUT_SUPPLIES", "<SupplyType>2</SupplyType>", kSupplyProfiled, 0, -1, "", ""},
      {"SUPPLIES_ON_CONSTANT",
       "<ProfileSupplies><ProfileSupply><Supply>3</Supply></ProfileSupply></ProfileSupplies><SupplyType>1</SupplyType>",
       kSupplyConstant, 0, -1, "", ""},
      {"UNKNOWN_SUPPLY_TYPE", "<SupplyType>5</SupplyType>", kSupplyInfinite, 0, -1, "", ""},
      {"NO_CALENDAR", "<CalendarName>&lt;No Calendar&gt;</CalendarName>", kSupplyInfinite, 0, -1, "", ""},
      {"UNKNOWN_CALENDAR", "<CalendarName>Nowhere</CalendarName>", kSupplyInfinite, 0, -1, "", ""},
      {"UNIT_WITHOUT_PLUS", "<UnitOfMeasure> kg m </UnitOfMeasure>", kSupplyInfinite, 0, -1, "kg m", ""},
      {"UNIT_SPLIT_AT_FIRST_PLUS", "<UnitOfMeasure>t+per+day</UnitOfMeasure>", kSupplyInfinite, 0, -1, "t",
       "per+day"},
  };
  // The cases share one file, which also shows that no case disturbs the ones after it.
  std::string resources;
  for (const ResourceCase& c : cases) resources += Resource(c.name, c.children);
  Read(PlanWithResources(resources));
  for (const ResourceCase& c : cases) {
    const CResource& resource = Get(c.name);
    EXPECT_EQ(resource.SupplyType, c.supplyType) << c.name;
    EXPECT_EQ(resource.SupplyCount(), c.supplyCount) << c.name;
    EXPECT_EQ(resource.Calendar, c.calendar) << c.name;
    EXPECT_EQ(resource.UnitOfMeasure, c.unit) << c.name;
    EXPECT_EQ(resource.PrefixDescriptor, c.prefix) << c.name;
    // Defaults of a new resource where the file is silent.
    EXPECT_EQ(resource.DefaultLoading, kLoadingNormal) << c.name;
    EXPECT_TRUE(resource.IsSystemAssignable) << c.name;
  }
}

TEST_F(XmlResourcesSection, ShortProfilesReadZeroAndEmptyProfileDatesGiveOnePeriod) {
  // The sub-resource is named in lower case and must still find _COST. Its ProfileValue has no
  // date, so the value can only be placed by its position.
  const std::string sub = "<SubResources><SubResource><Amount>2</Amount><ProfileValues><InitialValue>7</InitialValue>"
                          "<ProfileValue><Value>8</Value></ProfileValue></ProfileValues>"
                          "<ResourceName>_cost</ResourceName></SubResource></SubResources>";
  CBrenmoDoc& plan = Read(PlanWithResources(
      Resource("_COST") + Resource("STEEL", sub),
      "<ProfileDate>2027-02-01</ProfileDate><ProfileDate>2027-03-01</ProfileDate>"));
  // Two dates in the file make three periods, because a first period from date 0 is put before
  // them.
  ASSERT_EQ(plan.GetProfiles().GetPeriodCount(), 3);
  EXPECT_EQ(plan.GetProfiles().GetDates()[0], 0);
  const CResource& steel = Get("STEEL");
  ASSERT_EQ(steel.SubResourceCount(), 1);
  const CSubResourceEntry& entry = steel.SubResources[0];
  EXPECT_EQ(entry.Resource, IndexOf(plan, "_COST"));
  EXPECT_EQ(entry.Amount, 2);
  ASSERT_TRUE(IsProfiledSubResourceCode(entry.Code));
  // The initial 7 goes to period 0 and the 8 to period 1. Nothing is given for period 2, which
  // reads 0.
  EXPECT_EQ(plan.GetProfileValue(entry.Code, 0), 7);
  EXPECT_EQ(plan.GetProfileValue(entry.Code, 1), 8);
  EXPECT_EQ(plan.GetProfileValue(entry.Code, 2), 0);

  CBrenmoDoc& empty = Read(PlanWithResources(Resource("_COST")));
  EXPECT_EQ(empty.GetProfiles().GetPeriodCount(), 1);
  EXPECT_EQ(empty.GetProfiles().GetDates()[0], 0);
}

// The warning needs to match only in part. An empty refusedId means that the case has no resource
// whose absence is checked.
struct BadInputCase {
  const char* label;
  std::string resources;
  const char* warning;
  const char* refusedId;
};

TEST_F(XmlResourcesSection, BadEntriesAreLeftOutWithAWarningAndTheRestIsRead) {
  const std::vector<BadInputCase> cases = {
      {"no name", "<Resource><Cost>3</Cost></Resource>", "without \"Name\"", ""},
      {"forbidden character", Resource("A(B)"), "A(B)", "A(B)"},
      {"loading out of range", Resource("LOAD", "<DefaultLoading>9</DefaultLoading>"), "\"DefaultLoading\" 9", ""},
      {"sub-resource of itself",
       Resource("SELF", "<SubResources><SubResource><ResourceName>SELF</ResourceName></SubResource></SubResources>"),
       "would contain itself", ""},
      {"sub-resource naming nothing",
       Resource("OWNER", "<SubResources><SubResource><ResourceName>GHOST</ResourceName></SubResource></SubResources>"),
       "\"GHOST\"", "GHOST"},
  };
  for (const BadInputCase& c : cases) {
    // AFTER follows the bad entry, so finding it shows that the reading went on.
    CBrenmoDoc& plan = Read(PlanWithResources(c.resources + Resource("AFTER")));
    EXPECT_TRUE(HasWarningWith(*run_, c.warning)) << c.label;
    EXPECT_GE(IndexOf(plan, "AFTER"), 0) << c.label;
    if (*c.refusedId != '\0') {
      EXPECT_LT(IndexOf(plan, c.refusedId), 0) << c.label;
    }
    // Whatever was refused, no sub-resource may be left that points to its own resource or past
    // the end of the list.
    for (int r = 0; r < plan.GetRecords().GetResourceCount(); ++r) {
      for (const CSubResourceEntry& entry : plan.GetResource(r)->SubResources) {
        EXPECT_NE(entry.Resource, r) << c.label;
        EXPECT_LT(entry.Resource, plan.GetRecords().GetResourceCount()) << c.label;
      }
    }
  }
  // Loading kept at the default.
  EXPECT_EQ(Get("AFTER").DefaultLoading, kLoadingNormal);
}

TEST_F(XmlResourcesSection, ProfileDatesOutOfOrderAreNotRead) {
  CBrenmoDoc& plan = Read(PlanWithResources(
      Resource("_COST"), "<ProfileDate>2027-03-01</ProfileDate><ProfileDate>2027-02-01</ProfileDate>"));
  // The second date is earlier than the first. The valid first date is not kept either, or there
  // would be two periods. The warning counts dates from 1.
  EXPECT_EQ(plan.GetProfiles().GetPeriodCount(), 1);
  EXPECT_TRUE(HasWarningWith(*run_, "Profile date 2"));
}

TEST_F(XmlResourcesSection, AFileWithoutCostResourcesGivesThePlanNewOnes) {
  // Reading replaces the new plan's own resources, so _COST is gone with them and has to be
  // created again.
  CBrenmoDoc& plan = Read(PlanWithResources(Resource("ONLY")));
  EXPECT_GE(IndexOf(plan, "ONLY"), 0);
  EXPECT_GE(plan.GetPlanResources().GetCostResource(), 0);
  EXPECT_EQ(plan.GetPlanResources().GetCostResource(), IndexOf(plan, "_COST"));
}

TEST_F(XmlResourcesSection, OnlyTheFirst10001ResourcesAreRead) {
  std::string resources;
  // The names run from R0 to R10001. R10000 is the 10001st and the last one to be read.
  for (int r = 0; r < 10002; ++r) resources += Resource("R" + std::to_string(r));
  CBrenmoDoc& plan = Read(PlanWithResources(resources));
  EXPECT_GE(IndexOf(plan, "R10000"), 0);
  EXPECT_LT(IndexOf(plan, "R10001"), 0);
  EXPECT_TRUE(HasWarningWith(*run_, "10002 resources"));
}

TEST_F(XmlResourcesSection, ExchangeFileReplacesOrMergesThePlansResources) {
  const auto source = test_.MakeNewPlan();
  FillResources(*source);
  const std::filesystem::path file = test_.Files() / "resources.xml";
  ASSERT_TRUE(WriteResourceExport(*source, file));
  // The exchange file has its own root without a namespace, but holds the same Resources section
  // as the plan file.
  EXPECT_NE(ReadImportTestFile(file).find("?>\n<ResourceExport><Resources><Configuration>"), std::string::npos);

  // Replace: the plan's resources become the file's; its calendars stay.
  const auto replaced = test_.MakeNewPlan();
  // The file names calendars without defining them. Without this one, CRANE would be read as
  // having no calendar and the comparison would fail.
  ASSERT_TRUE(replaced->AddCalendar("Night's shift"));
  replaced->AddResource("ONLY_HERE", "", 2, 0, -1, false, true, false);
  {
    CImport run(test_.Context(), *replaced);
    ASSERT_TRUE(ReadResourceExport(run, file, true));
  }
  replaced->GetProfiles() = source->GetProfiles();
  EXPECT_EQ(Resources(*replaced), Resources(*source));
  EXPECT_LT(IndexOf(*replaced, "ONLY_HERE"), 0);

  // Merge: a resource of the plan is updated, its supply entries add up.
  const auto merged = test_.MakeNewPlan();
  ASSERT_TRUE(merged->AddCalendar("Night's shift"));
  CResource& crew = AddResource(*merged, "CREW'S \"A\" & <B>", -1);
  crew.SupplyType = kSupplyProfiled;
  // Date 3 matches neither of the file's points at day 0 and day 14, so the merge gives 1 + 2 = 3
  // points.
  CBrenmoDoc::AddResourceSupplyPoint(crew, 1, 3);
  AddResource(*merged, "ONLY_HERE", -1);
  {
    CImport run(test_.Context(), *merged);
    ASSERT_TRUE(ReadResourceExport(run, file, false));
  }
  // In a merge, resources that the file doesn't mention stay in the plan; the replacing run above
  // removed this one.
  EXPECT_GE(IndexOf(*merged, "ONLY_HERE"), 0);
  EXPECT_EQ(merged->GetResource(IndexOf(*merged, "CREW'S \"A\" & <B>"))->SupplyCount(), 3);
  EXPECT_EQ(merged->GetResource(IndexOf(*merged, "CRANE"))->SubResourceCount(), 2);
}

TEST_F(XmlResourcesSection, ExchangeFileOfAnotherKindIsRefusedAndChangesNothing) {
  const auto plan = test_.MakeNewPlan();
  const std::vector<CResource> before = Resources(*plan);
  CImport run(test_.Context(), *plan);
  // The first file has a different root and the second breaks off before its closing tags. Both
  // are read in replacing mode, so the check has to come before the plan's resources are removed.
  EXPECT_FALSE(ReadResourceExport(run, test_.WriteFile("other.xml", "<Other><Resources/></Other>"), true));
  EXPECT_FALSE(ReadResourceExport(run, test_.WriteFile("cut.xml", "<ResourceExport><Resources>"), true));
  // One warning for each refused file.
  EXPECT_EQ(run.GetWarnings().size(), 2u);
  EXPECT_EQ(Resources(*plan), before);
}

}  // namespace
}  // namespace quel
