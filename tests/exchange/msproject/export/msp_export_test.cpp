// A plan written into a new Microsoft Project project through the stand-in:
// the saved Project XML file checked with xmllint and Python's XML reader,
// the project settings, the tasks' dates, constraints and user fields, and
// the round trip back through File > Microsoft Project > Open...
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/plan_settings.h"
#include "exchange/framework/import_reader_table.h"
#include "exchange/msproject/export/msp_export.h"
#include "exchange/msproject/facade/msp_application.h"
#include "exchange/msproject/facade/msp_project_file.h"
#include "exchange/msproject/fileimport/msp_file_import_driver.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/resources/plan_resources.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"
#include "platform/profile/profile.h"
#include "risk/risk.h"
#include "tests/exchange/msproject/kept_progress_window.h"
#include "tests/exchange/msproject/msp_stand_in_run.h"
#include "tests/support/temp_config_dir.h"

namespace fs = std::filesystem;

namespace quel {
namespace {

// Each test imports the small project, changes the plan where it needs to, exports it and reads
// the saved file back with Python or MspProjectFile. `log_` holds the run log of the last call to
// Export(); tests that drive CMSPExport themselves leave it untouched.
class MspExportTest : public MspStandInRun {
 protected:
  // This body runs before the destructor of MspStandInRun, so the base class's members still exist
  // while the application is told to quit. With nothing registered as running, the Ref is empty
  // and no call is made.
  ~MspExportTest() override {
    // The export leaves Microsoft Project running on the new project.
    if (Ref<Dispatch> running = GetActiveMSProject()) {
      CallArguments quit;
      quit.positional = {Variant::I4(0)};
      running->Invoke(114, InvokeKind::Method, quit);
    }
  }

  // Returns what ExportProject gives: the tests take 1 as success and 0 as a target that could not
  // be written. The run is a local object, so its hold on the application ends on return; a test
  // that looks at the running application has to keep its own CMSPExport alive instead.
  int Export(CBrenmoDoc& plan, const fs::path& target) {
    CMSPExport run(plan);
    run.Automation().SetErrorLogFolder(test_.Files());
    const int result = run.ExportProject(target.string());
    log_ = run.Log();
    // Errors() may be null, in which case an empty list is looped over and nothing is printed. The
    // conditional yields a temporary vector, which the range-for keeps alive until the loop ends.
    if (result == 0)
      for (const std::string& line : run.Automation().Errors() ? run.Automation().Errors()->Lines()
                                                               : std::vector<std::string>{})
        std::cerr << "error log: " << line << "\n";
    return result;
  }
  // A load that fails is recorded but does not stop the test, since ASSERT_TRUE cannot be used in
  // a function that returns a value. The caller then goes on with whatever the project holds.
  MspProjectFile Saved(const fs::path& file) {
    MspProjectFile project;
    std::string error;
    EXPECT_TRUE(project.Load(file, error)) << error;
    return project;
  }
  // Python's own XML reader answers a question about the file.
  std::string Python(const fs::path& file, const std::string& program) {
    // The same output file serves each call, and the shell's `>` empties it first, so no earlier
    // answer is left in it.
    const fs::path out = test_.Files() / "python.txt";
    // The program sits inside double quotes on a shell command line, so it must use single quotes
    // for its own strings and avoid double quotes, dollar signs and backticks. It finds the root
    // element in `r` and the namespace map in `ns`; the paths are in single quotes and must not
    // contain one.
    const std::string command = "python3 -c \"import sys, xml.etree.ElementTree as E; ns={'p':'http://schemas.microsoft.com/project'}; "
                                "r=E.parse(sys.argv[1]).getroot(); " + program + "\" '" + file.string() + "' > '" +
                                out.string() + "'";
    // A Python exception, such as the IndexError of `[0]` when no task has the wanted name, gives
    // a nonzero exit code and is reported here with the full command.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(out);
    // The newline that print() adds is kept, which is why the expected texts end in "\n".
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Each task in plan order: description, outline level, remaining
  // duration, constraint, calendar and its logic predecessors by
  // description, with the duration risk's three values.
  static std::string Outline(CBrenmoDoc& plan) {
    // The text is meant for comparing two plans as a whole, so it leaves out record indexes, which
    // an import may number differently. A difference in any listed value shows up as a differing
    // line.
    std::string text;
    for (int t = 0; t < plan.GetTaskCount(); ++t) {
      const CTask& task = *plan.GetTask(t);
      std::vector<std::string> links;
      // The predecessor links of a task lie in one run of the link list, beginning at FirstLink; a
      // count of 0 leaves the loop without a pass.
      for (int l = task.FirstLink; l < task.FirstLink + task.PredecessorCount; ++l) {
        const CLink& link = *plan.GetLink(l);
        // The place in the hierarchy is already shown by the level after "L".
        if (IsHierarchyLinkKind(link.Kind)) continue;
        // `link.Task` is an index, so the description is looked up to keep the entry comparable
        // between plans. A link from "Dig" of kind 1 with lag 0 would read "Dig:1:0".
        links.push_back(plan.GetTask(link.Task)->Description + ":" + std::to_string(link.Kind) + ":" +
                        std::to_string(link.Lag));
      }
      // Sorting makes the order in which the links were stored irrelevant to the comparison.
      std::sort(links.begin(), links.end());
      std::string risk = "-";
      // A negative index means that the task has no duration risk; the text then keeps its "-".
      if (const CRisk* duration = task.DurationRisk >= 0 ? plan.GetRisk(task.DurationRisk) : nullptr) {
        double a = 0, b = 0, c = 0;
        duration->GetMinimum(a);
        duration->GetMostLikely(b);
        duration->GetMaximum(c);
        // The casts cut off fractions, so two risks that differ by less than a whole unit can read
        // the same.
        risk = std::to_string(static_cast<int>(a)) + "/" + std::to_string(static_cast<int>(b)) + "/" +
               std::to_string(static_cast<int>(c));
      }
      const std::vector<std::string> calendars = plan.GetCalendarNames();
      // An index outside the calendar list, negative or too large, gives "-" instead of reading
      // past the end.
      const std::string calendar = task.Calendar >= 0 && task.Calendar < static_cast<int>(calendars.size())
                                       ? calendars[static_cast<std::size_t>(task.Calendar)]
                                       : "-";
      text += task.Description + " L" + std::to_string(task.SummaryLevel) + " d" +
              std::to_string(task.RemainingDuration) + " c" + std::to_string(task.ConstraintType) + " " + calendar +
              " r" + risk + " [";
      for (const std::string& link : links) text += link + " ";
      text += "]\n";
    }
    return text;
  }

  std::vector<std::string> log_;
};

TEST_F(MspExportTest, APlanComesBackThroughMicrosoftProjectWithItsTasksLinksCalendarsAndRisks) {
  ASSERT_NE(Import(WriteMspProjectXml(MakeSmallMspProject()), "source.xml"), 0);
  CBrenmoDoc& original = Plan();
  // Taken before the export, so the later comparisons also show whether the export itself
  // disturbed the plan's values.
  const std::string before = Outline(original);
  const fs::path target = test_.Files() / "exported.xml";

  {
    // The run is made directly rather than through Export(), because the application has to be
    // inspected while the run still holds it. The block releases both `run` and `application`
    // before the file is imported again.
    CMSPExport run(original);
    run.Automation().SetErrorLogFolder(test_.Files());
    ASSERT_EQ(run.ExportProject(target.string()), 1);
    // While the run holds it, Microsoft Project is visible on the export
    // table (the stand-in goes with its last holder).
    Ref<Dispatch> application = GetActiveMSProject();
    ASSERT_TRUE(application);
    CallArguments none;
    EXPECT_TRUE(application->Invoke(5006, InvokeKind::PropertyGet, none).value.BoolValue());
    CallArguments table;
    table.positional = {Variant::Text("QuellarionExportView")};
    EXPECT_TRUE(application->Invoke(402, InvokeKind::Method, table).value.BoolValue());
  }
  // Without a schema argument xmllint checks well-formedness, not whether the elements are the
  // right ones; the Python questions below look at the content.
  EXPECT_EQ(std::system(("xmllint --noout '" + target.string() + "'").c_str()), 0);
  // Text25 holds the plan IDs, Duration1-3 the duration risk of "Dig", and
  // the check fields their formulas.
  EXPECT_EQ(Python(target, "print(','.join(a.findtext('p:Value',namespaces=ns) for t in r.find('p:Tasks',ns) "
                           "for a in t.findall('p:ExtendedAttribute',ns) if a.findtext('p:FieldID',namespaces=ns)=='188744011'))"),
            "1,2,3,4,5,6\n");
  // The values of "Dig" are collected by field ID, so their order in the file does not matter. The
  // three durations are 32, 40 and 64 hours: minimum, most likely and maximum.
  EXPECT_EQ(Python(target, "t=[t for t in r.find('p:Tasks',ns) if t.findtext('p:Name',namespaces=ns)=='Dig'][0]; "
                           "v={a.findtext('p:FieldID',namespaces=ns):a.findtext('p:Value',namespaces=ns) for a in t.findall('p:ExtendedAttribute',ns)}; "
                           "print(v['188743783'], v['188743784'], v['188743785'])"),
            "PT32H0M0S PT40H0M0S PT64H0M0S\n");
  // `or ''` turns a missing formula into an empty entry, since join() would fail on None. A field
  // without its formula thus shows as a gap between the semicolons. The order is that of the field
  // definitions in the file.
  EXPECT_EQ(Python(target, "print(';'.join(a.findtext('p:Formula',namespaces=ns) or '' for a in r.find('p:ExtendedAttributes',ns) "
                           "if a.findtext('p:FieldID',namespaces=ns) in ('188743995','188743996','188743944')))"),
            "[Start]-[Start10];[Finish]-[Finish10];[Remaining Cost]-[Cost9]\n");

  ASSERT_NE(ImportFile(target), 0);
  CBrenmoDoc& back = Plan();
  // Were Plan() still the original document, the comparison below would hold the plan against
  // itself and prove nothing.
  ASSERT_NE(&back, &original);
  EXPECT_EQ(Outline(back), before);

  // Exported again, the re-imported plan gives the same tasks, links and
  // calendars once more.
  const fs::path again = test_.Files() / "again.xml";
  // The first export began from a hand-made file, this one from a file the export wrote, with its
  // custom fields already in place.
  ASSERT_EQ(Export(back, again), 1);
  ASSERT_NE(ImportFile(again), 0);
  EXPECT_EQ(Outline(Plan()), before);
}

TEST_F(MspExportTest, TheProjectSettingsFollowThePlans) {
  ASSERT_NE(Import(WriteMspProjectXml(MakeSmallMspProject()), "source.xml"), 0);
  CBrenmoDoc& plan = Plan();
  // The plan counts weekdays from Monday as 0, the file from Sunday as 0: 0 becomes "1", and 6
  // wraps round to "0". Fiscal months go from 0-based to 1-based, so 11 becomes "12". Currency
  // positions 1 and 2 both end as "1". The last row puts weekday and month one past their ranges,
  // and neither is written.
  const struct {
    int weekDay;
    int fiscalMonth;
    int currencyPosition;
    const char* weekStart;  // the file's WeekStartDay, 0 Sunday; "" none written
    const char* fiscalStart;
    const char* position;
  } cases[] = {{0, 0, 0, "1", "1", "0"}, {6, 11, 2, "0", "12", "1"}, {7, 12, 1, "", "", "1"}};
  int run = 0;
  for (const auto& c : cases) {
    plan.Settings().display.m_nWeekDay = c.weekDay;
    plan.Settings().display.m_nFiscalStartMonth = c.fiscalMonth;
    plan.GetNumberFormat().SetCurrencyPosition(c.currencyPosition);
    // The running number gives each case a file of its own, so no case can read what an earlier
    // one saved.
    const fs::path target = test_.Files() / ("settings" + std::to_string(run++) + ".xml");
    ASSERT_EQ(Export(plan, target), 1);
    MspProjectFile saved = Saved(target);
    // `root` refers into `saved`, which therefore has to stay in scope for all the checks below.
    const XmlElement& root = saved.Root();
    // A new project holds the stand-in's own defaults where nothing is written.
    if (*c.weekStart != 0) EXPECT_EQ(ChildText(root, "WeekStartDay"), c.weekStart) << c.weekDay;
    else EXPECT_NE(ChildText(root, "WeekStartDay"), "6") << "a seventh day writes nothing";
    if (*c.fiscalStart != 0) EXPECT_EQ(ChildText(root, "FYStartDate"), c.fiscalStart) << c.fiscalMonth;
    else EXPECT_NE(ChildText(root, "FYStartDate"), "13");
    EXPECT_EQ(ChildText(root, "CurrencySymbolPosition"), c.position);
  }
}

// The run shows its stages: projects, calendars, resources, tasks, links,
// each over its current item, and ends the window before the file is saved.
TEST_F(MspExportTest, TheRunShowsItsStagesInAProgressWindow) {
  ASSERT_NE(Import(WriteMspProjectXml(MakeSmallMspProject()), "source.xml"), 0);
  // The test shares ownership of the recorder, so it can still read title, position and texts
  // after the run has closed its window.
  auto shown = std::make_shared<RecordingProgressWindow>();
  CMSPExport run(Plan());
  run.Automation().SetErrorLogFolder(test_.Files());
  // The window must be given before ExportProject starts, which is why this test does not use
  // Export().
  run.ShowProgressIn(KeptProgressWindow::Make(shown));
  ASSERT_EQ(run.ExportProject((test_.Files() / "staged.xml").string()), 1);
  EXPECT_EQ(shown->Title(), "Microsoft Project Export");
  EXPECT_TRUE(shown->IsClosed());
  // One step for each of the five stages; a position equal to the upper end means that all of them
  // were completed.
  EXPECT_EQ(shown->Upper(), 5);
  EXPECT_EQ(shown->Position(), 5);
  ASSERT_TRUE(shown->HasDetailBar());
  const std::vector<std::string>& texts = shown->Texts();
  // std::find compares whole strings, so the text must match with its line break, counter and task
  // name. "Dig" is the third of the six tasks.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Exporting tasks...\n(3 of 6) Dig"), texts.end())
      << ::testing::PrintToString(texts);
  // For the same reason this entry matches only a text without an item line, not "Exporting
  // Links..." followed by one.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Exporting Links..."), texts.end()) << "a new stage starts bare";
}

TEST_F(MspExportTest, OlderVersionsGetTheLiteralFormulas) {
  // Set before the import so that both the import and the export run under version 9.0; it stays
  // in force until the test body ends.
  ScopedEnvironmentVariable version("QUEL_MSP_VERSION", "9.0");
  ASSERT_NE(Import(WriteMspProjectXml(MakeSmallMspProject()), "source.xml"), 0);
  const fs::path target = test_.Files() / "v9.xml";
  CMSPExport run(Plan());
  run.Automation().SetErrorLogFolder(test_.Files());
  ASSERT_EQ(run.ExportProject(target.string()), 1);
  // The expected text is the same as in the round trip test under the default version: the version
  // must make no difference to the formulas in the saved file.
  EXPECT_EQ(Python(target, "print(';'.join(a.findtext('p:Formula',namespaces=ns) or '' for a in r.find('p:ExtendedAttributes',ns) "
                           "if a.findtext('p:FieldID',namespaces=ns) in ('188743995','188743996','188743944')))"),
            "[Start]-[Start10];[Finish]-[Finish10];[Remaining Cost]-[Cost9]\n");
}

TEST_F(MspExportTest, DatesConstraintsAndAssignmentsFollowTheTasks) {
  ASSERT_NE(Import(WriteMspProjectXml(MakeSmallMspProject()), "source.xml"), 0);
  CBrenmoDoc& plan = Plan();
  // "Sign" a finished start milestone, "Cure" constrained "start on", "Pour"
  // assigned a resource that is not assignable.
  CTask& sign = *plan.GetTask(TaskIndex("6"));
  sign.TaskType = kTaskStartMilestone;
  sign.ActualStart = sign.EarlyStart;
  // The plan's finish lies one unit after the start, yet the file must show both on the same day;
  // the check below compares the first ten characters, the date part of each value.
  sign.ActualFinish = sign.EarlyStart + 1;
  plan.GetTask(TaskIndex("5"))->ConstraintType = kConstraintStartOn;
  // A copy of an existing resource with a new ID, so that the flag is the difference that keeps it
  // out of the file.
  CResource hidden = *plan.GetResource(0);
  hidden.ID = "HIDDEN";
  hidden.IsSystemAssignable = false;
  ASSERT_TRUE(plan.AppendResource(hidden));
  CAssignment assignment;
  // The resource was just appended, so it has the last index.
  plan.NewAssignmentFromDefaults(assignment, plan.GetRecords().GetResourceCount() - 1);
  assignment.Amount = 1;
  assignment.Remaining = 1;
  ASSERT_TRUE(plan.InsertAssignment(TaskIndex("4"), assignment, kAssignmentGroupResources));

  const fs::path target = test_.Files() / "dates.xml";
  ASSERT_EQ(Export(plan, target), 1);
  EXPECT_EQ(Python(target, "t=[t for t in r.find('p:Tasks',ns) if t.findtext('p:Name',namespaces=ns)=='Sign'][0]; "
                           "print(t.findtext('p:Start',namespaces=ns)[:10]==t.findtext('p:Finish',namespaces=ns)[:10], "
                           "t.findtext('p:PercentComplete',namespaces=ns), t.findtext('p:Milestone',namespaces=ns))"),
            "True 100 1\n");
  // findtext() returns None for a missing element, so "None" means that no ConstraintType was
  // written for the task.
  EXPECT_EQ(Python(target, "t=[t for t in r.find('p:Tasks',ns) if t.findtext('p:Name',namespaces=ns)=='Cure'][0]; "
                           "print(t.findtext('p:ConstraintType',namespaces=ns))"),
            "None\n")
      << "start on keeps Microsoft Project's default";
  // "HIDDEN" must be missing although a task has an assignment to it.
  EXPECT_EQ(Python(target, "print(sorted(x.findtext('p:Name',namespaces=ns) for x in r.find('p:Resources',ns)))"),
            "['CREW']\n");
}

TEST_F(MspExportTest, UserFieldsTakeFreeCustomFieldsUntilTheirPoolIsEmpty) {
  ASSERT_NE(Import(WriteMspProjectXml(MakeSmallMspProject()), "source.xml"), 0);
  CBrenmoDoc& plan = Plan();
  CTaskFields& fields = plan.GetTaskFields();
  std::vector<int> texts;
  std::vector<int> codes;
  for (int i = 1; i <= 30; ++i) texts.push_back(fields.FindOrAddUserField("Note " + std::to_string(i), kFieldTypeText));
  for (int i = 1; i <= 11; ++i) {
    const int id = fields.FindOrAddUserField("Area " + std::to_string(i), kFieldTypeCode);
    // The code value "N" is defined before the tasks below are given it.
    fields.GetEditableField(id)->AddCodeValue("N", "North");
    codes.push_back(id);
  }
  // IDs "3" and "4" are "Dig" and "Pour"; giving both the same fields lets the last check see
  // whether they share one custom field.
  for (const char* id : {"3", "4"}) {
    CTask& task = *plan.GetTask(TaskIndex(id));
    for (const int field : texts) plan.SetTaskUserFieldText(task, field, "t", false);
    for (const int field : codes) plan.SetTaskUserFieldText(task, field, "N", false);
  }
  const fs::path target = test_.Files() / "fields.xml";
  ASSERT_EQ(Export(plan, target), 1);
  // The imported plan's own text field "Outline Number" comes first: with
  // it the 29 free text fields take "Note 1" … "Note 28"; the ten outline
  // codes "Area 1" … "Area 10".
  EXPECT_EQ(Python(target, "a=[x.findtext('p:Alias',namespaces=ns) or '' for x in r.find('p:ExtendedAttributes',ns)]; "
                           "print(sum(n.startswith('Note ') for n in a), sum(n.startswith('Area ') for n in a), "
                           "'Outline Number' in a, 'Note 28' in a, 'Note 29' in a, 'Area 11' in a)"),
            "28 10 True True False False\n");
  // Both tasks write "Note 1" into the same custom field.
  EXPECT_EQ(Python(target, "f=[x.findtext('p:FieldID',namespaces=ns) for x in r.find('p:ExtendedAttributes',ns) "
                           "if x.findtext('p:Alias',namespaces=ns)=='Note 1'][0]; "
                           "print([len([a for a in t.findall('p:ExtendedAttribute',ns) if a.findtext('p:FieldID',namespaces=ns)==f]) "
                           "for t in r.find('p:Tasks',ns) if t.findtext('p:Name',namespaces=ns) in ('Dig','Pour')])"),
            "[1, 1]\n");
}

TEST_F(MspExportTest, ATargetThatCannotBeWrittenGivesNothing) {
  ASSERT_NE(Import(WriteMspProjectXml(MakeSmallMspProject()), "source.xml"), 0);
  // Neither "missing" nor "folder" exists. The export must fail with 0 and must not create the
  // folders on its way.
  const fs::path target = test_.Files() / "missing" / "folder" / "plan.xml";
  EXPECT_EQ(Export(Plan(), target), 0);
  EXPECT_FALSE(fs::exists(target));
  EXPECT_FALSE(fs::exists(target.parent_path()));
}

}  // namespace
}  // namespace quel
