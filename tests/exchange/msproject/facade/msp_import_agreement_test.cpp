// The stand-in's object model against the program's own Project XML route:
// for each fixture the plan the import makes agrees task by task with what
// the object model reads of the same file (name, parent, remaining
// duration, constraint, actual dates, links with type and lag, calendar,
// Duration1-3), and a file the export sheet wrote opens in the object model
// with the plan's tasks and links.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "exchange/msproject/automation/msp_automation.h"
#include "exchange/msproject/facade/msp_application.h"
#include "exchange/xml/quellarion_xml_export.h"
#include "document/files/file_prompt.h"
#include "platform/automation/change_type.h"
#include "platform/automation/class_registry.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/exchange/msp_xml/msp_xml_import_fixture.h"

namespace quel {
namespace {

constexpr DispId kAgreeName = 188743694;
constexpr DispId kAgreeOutlineNumber = 188743782;
constexpr DispId kAgreeRemaining = 188743711;
constexpr DispId kAgreeConstraint = 188743697;
constexpr DispId kAgreeActualStart = 188743721;
constexpr DispId kAgreeActualFinish = 188743722;
constexpr DispId kAgreeCalendar = 188744082;
constexpr DispId kAgreeDependencies = 188744125;
constexpr double kAgreeMinutesPerDay = 480;

Variant AgreeGet(Dispatch& object, DispId id, std::vector<Variant> args = {}) {
  CallArguments call;
  call.positional = std::move(args);
  InvokeResult r = object.Invoke(id, InvokeKind::PropertyGet, call);
  EXPECT_TRUE(Succeeded(r.hr)) << id << (r.error ? " " + r.error->description : std::string());
  return r.value;
}

// A number the object model gave, of whatever numeric type.
double AgreeNumber(const Variant& value) {
  Variant number;
  return Succeeded(ChangeType(number, value, VT_R8)) ? number.RealValue() : -1.0;
}

// The file's constraint types (0 as soon as possible, 1 as late as possible,
// 2 must start on, 3 must finish on, 4/5 start no earlier/later than, 6/7
// finish no earlier/later than) as the plan's.
int AgreePlanConstraint(long file) {
  static const std::map<long, int> kMap = {{0, kConstraintNone},           {1, kConstraintAsLateAsPossible},
                                           {2, kConstraintMustStartOn},    {3, kConstraintMustFinishOn},
                                           {4, kConstraintStartOnOrAfter}, {5, kConstraintStartOnOrBefore},
                                           {6, kConstraintFinishOnOrAfter}, {7, kConstraintFinishOnOrBefore}};
  const auto it = kMap.find(file);
  return it == kMap.end() ? -1 : it->second;
}
// Link types of the file (0 FF, 1 FS, 2 SF, 3 SS) as the plan's kinds (0 SS, 1 SF, 2 FS, 3 FF).
long AgreePlanLinkKind(long file) { return 3 - file; }

class MspObjectModelAgreesWithImport : public MspXmlImportRun {
 protected:
  MspObjectModelAgreesWithImport() { RegisterMSProjectClass(registry_); }

  // Opens the file in the object model through the wrapper, on the plan's units.
  void OpenInObjectModel(CMSPAutomation& wrapper, const std::filesystem::path& file) {
    wrapper.SetClassRegistry(&registry_);
    wrapper.SetErrorLogFolder(test_.Files());
    ASSERT_EQ(wrapper.CreateInstance(&Plan(), 1, 0), 1);
    ASSERT_EQ(wrapper.OpenFile(file.string(), 1, 0), 1);
  }

  // Every plan task against the object model's task of the same UID (or,
  // with `byName`, the same name): the object model's task list gives the
  // plan's tasks and nothing more.
  void ExpectAgreement(CMSPAutomation& wrapper, bool byName) {
    CallArguments none;
    Ref<Dispatch> tasks = wrapper.GetProject()->Invoke(1, InvokeKind::PropertyGet, none).value.ObjectRef();
    ASSERT_TRUE(tasks);
    const long count = static_cast<long>(AgreeGet(*tasks, 1).IntValue());
    std::map<std::string, Ref<Dispatch>> objects;
    std::map<long long, std::string> nameOfUid;
    std::map<std::string, std::string> outlines;
    for (long row = 1; row <= count; ++row) {
      Ref<Dispatch> task = AgreeGet(*tasks, 0, {Variant::I4(static_cast<std::int32_t>(row))}).ObjectRef();
      if (!task) continue;
      const std::string name = AgreeGet(*task, kAgreeName).TextValue();
      const std::string key = byName ? name : std::to_string(AgreeGet(*task, 0).IntValue());
      objects[key] = task;
      outlines[AgreeGet(*task, kAgreeOutlineNumber).TextValue()] = key;
      nameOfUid[AgreeGet(*task, 0).IntValue()] = name;
    }
    ASSERT_EQ(objects.size(), static_cast<std::size_t>(Plan().GetTaskCount()));
    std::map<std::string, std::string> planIdOfName;
    for (int t = 0; t < Plan().GetTaskCount(); ++t) planIdOfName[Plan().GetTask(t)->Description] = Plan().GetTask(t)->ID;

    for (int t = 0; t < Plan().GetTaskCount(); ++t) {
      const CTask& planned = *Plan().GetTask(t);
      const auto found = objects.find(byName ? planned.Description : std::to_string(planned.ExternalUnique));
      ASSERT_NE(found, objects.end()) << planned.Description;
      Dispatch& task = *found->second;
      SCOPED_TRACE(planned.Description);
      EXPECT_EQ(AgreeGet(task, kAgreeName).TextValue(), planned.Description);

      // The parent by outline number, where the file has a task of the parent's number.
      const std::string outline = AgreeGet(task, kAgreeOutlineNumber).TextValue();
      const std::size_t dot = outline.rfind('.');
      const auto parentOutline = dot == std::string::npos ? outlines.end() : outlines.find(outline.substr(0, dot));
      const int parent = Plan().GetParentTaskIndex(t);
      if (parentOutline == outlines.end()) {
        EXPECT_EQ(parent, -1) << outline;
      } else {
        ASSERT_GE(parent, 0) << outline;
        EXPECT_EQ(byName ? Plan().GetTask(parent)->Description : std::to_string(Plan().GetTask(parent)->ExternalUnique),
                  parentOutline->second);
      }

      if (planned.TaskType == 0) {
        const Variant remaining = AgreeGet(task, kAgreeRemaining);
        if (!remaining.IsEmpty()) {
          EXPECT_EQ(std::lround(AgreeNumber(remaining) / kAgreeMinutesPerDay), planned.RemainingDuration);
        }
      }
      EXPECT_EQ(AgreePlanConstraint(static_cast<long>(AgreeGet(task, kAgreeConstraint).IntValue())),
                planned.ConstraintType);
      if (planned.TaskType == 0) {  // a summary's actual dates roll up from its children
        EXPECT_EQ(AgreeGet(task, kAgreeActualStart).BaseType() == VT_DATE, planned.ActualStart != 0);
        EXPECT_EQ(AgreeGet(task, kAgreeActualFinish).BaseType() == VT_DATE, planned.ActualFinish != 0);
      }

      // Links to predecessors, as the import fixture lists them.
      std::string links;
      Ref<Dispatch> dependencies = AgreeGet(task, kAgreeDependencies).ObjectRef();
      const long linkCount = static_cast<long>(AgreeGet(*dependencies, 1).IntValue());
      for (long l = 1; l <= linkCount; ++l) {
        Ref<Dispatch> link = AgreeGet(*dependencies, 0, {Variant::I4(static_cast<std::int32_t>(l))}).ObjectRef();
        Ref<Dispatch> to = AgreeGet(*link, 3).ObjectRef();
        if (AgreeGet(*to, 0).IntValue() != AgreeGet(task, 0).IntValue()) continue;  // a successor's link
        const std::string from = nameOfUid[AgreeGet(*AgreeGet(*link, 2).ObjectRef(), 0).IntValue()];
        links += planIdOfName[from] + ":" + std::to_string(AgreePlanLinkKind(static_cast<long>(AgreeGet(*link, 4).IntValue()))) +
                 ":" + std::to_string(std::lround(AgreeNumber(AgreeGet(*link, 5)) / kAgreeMinutesPerDay)) + " ";
      }
      EXPECT_EQ(links, Predecessors(planned.ID));

      const std::string calendar = AgreeGet(task, kAgreeCalendar).TextValue();
      if (calendar != "None" && planned.Calendar >= 0) {
        EXPECT_EQ(Plan().GetCalendars().GetCalendar(planned.Calendar)->Name, calendar);
      }

      // Duration1-3 (minutes) are the duration risk's three points in days.
      const long points[] = {std::lround(wrapper.GetPjFieldDur(task, planned.Description, 188743783) / kAgreeMinutesPerDay),
                             std::lround(wrapper.GetPjFieldDur(task, planned.Description, 188743784) / kAgreeMinutesPerDay),
                             std::lround(wrapper.GetPjFieldDur(task, planned.Description, 188743785) / kAgreeMinutesPerDay)};
      if (planned.DurationRisk >= 0) {
        const CRisk& risk = *Plan().GetRisk(planned.DurationRisk);
        EXPECT_EQ(points[0], risk.Param(kRiskParamMin));
        EXPECT_EQ(points[1], risk.Param(kRiskParamMostLikely));
        EXPECT_EQ(points[2], risk.Param(kRiskParamMax));
      } else {
        EXPECT_EQ(points[0], 0);
      }
    }
  }

  ClassRegistry registry_;
};

struct AgreementFixture {
  const char* name;
  MspGeneratedProject project;
};

// With the remaining durations Microsoft Project writes: the whole
// duration of a task not started.
MspGeneratedProject AgreementWithRemaining(MspGeneratedProject project) {
  for (MspGeneratedTask& task : project.tasks)
    if (!task.summary && task.remainingDuration.empty()) task.remainingDuration = task.duration;
  return project;
}

// Dig is half done.
MspGeneratedProject AgreementSmallProject() {
  MspGeneratedProject project = MakeSmallMspProject();
  project.tasks[2].remainingDuration = "PT8H0M0S";
  return AgreementWithRemaining(project);
}

std::vector<AgreementFixture> AgreementFixtures() {
  std::vector<AgreementFixture> fixtures;
  fixtures.push_back({"small", AgreementSmallProject()});
  // Other constraints, an SS lag in hours and an actual finish.
  MspGeneratedProject varied = AgreementSmallProject();
  varied.tasks[3].constraintType = 7;
  varied.tasks[3].constraintDate = "2024-03-29T17:00:00";
  varied.tasks[4].links = {{13, 3, 9600}};
  varied.tasks[5].constraintType = 1;
  varied.tasks[2].percentComplete = 100;
  varied.tasks[2].actualFinish = "2024-03-19T17:00:00";
  varied.tasks[2].remainingDuration = "PT0H0M0S";
  fixtures.push_back({"varied", varied});
  fixtures.push_back({"generated", AgreementWithRemaining(MakeLargeMspProject(40, 3))});
  return fixtures;
}

TEST_F(MspObjectModelAgreesWithImport, EveryFixtureTaskByTaskByUid) {
  for (const AgreementFixture& fixture : AgreementFixtures()) {
    SCOPED_TRACE(fixture.name);
    const std::string file = std::string(fixture.name) + ".xml";
    prompt_->ScriptChoice({0});
    ASSERT_NE(Import(WriteMspProjectXml(fixture.project), file), 0);
    CMSPAutomation wrapper;
    OpenInObjectModel(wrapper, test_.Files() / file);
    ExpectAgreement(wrapper, false);
    EXPECT_TRUE(wrapper.Errors()->Lines().empty());
    wrapper.CloseFile(0);
  }
}

TEST_F(MspObjectModelAgreesWithImport, AFileOfTheExportSheetOpensWithThePlansTasksAndLinks) {
  prompt_->ScriptChoice({0});
  ASSERT_NE(Import(WriteMspProjectXml(MakeSmallMspProject())), 0);
  const std::filesystem::path out = test_.Files() / "exported.xml";
  test_.Host().ScriptDialog((test_.Context().m_strProgramFolder / "Others" / "Microsoft Project XML.xsl").string(), 1);
  CFilePrompt prompt(test_.Context(), test_.Host(), test_.Host().folders);
  CQuellarionXMLExport writer(Plan(), out, &prompt);
  ASSERT_EQ(writer.GetResult(), XmlPlanWriteResult::Written);
  CMSPAutomation wrapper;
  OpenInObjectModel(wrapper, out);
  ExpectAgreement(wrapper, true);
}

}  // namespace
}  // namespace quel
