// The Microsoft Project wrapper driving the stand-in through the class
// registry: attach and start, files, settings by version, links, the error
// collector and its log, and the field accessors.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "exchange/msproject/automation/msp_automation.h"
#include "exchange/msproject/facade/msp_application.h"
#include "exchange/msproject/facade/msp_project_objects.h"
#include "model/dates/plan_dates.h"
#include "platform/automation/class_registry.h"
#include "tests/exchange/msp_xml/msp_xml_generator.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// The accessors take field codes as integers, while the project written by the fixture spells the
// same codes as text.
constexpr int kText1 = 188743731;
constexpr int kDuration1 = 188743783;
constexpr int kNumber10 = 188743986;
constexpr int kStart1 = 188743732;

// Reads in binary mode so that carriage returns survive for the line-end check. It also serves for
// saved projects, and gives an empty string for a file that cannot be opened.
std::string ReadWrapperLog(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Gives each test its own class registry, document, scripted prompt and a Plan.xml on disk. The
// two tasks have UIDs 2 and 3 but IDs 1 and 2, so a call that confuses the two numbers finds the
// wrong task or none.
class MspWrapper : public ::testing::Test {
 protected:
  MspWrapper() : prompt(std::make_shared<ScriptedPrompt>()) {
    context.SetPrompt(prompt);
    document = std::make_unique<CBrenmoDoc>(context);
    RegisterMSProjectClass(registry);
    MspGeneratedProject project;
    project.tasks = {{.uid = 2, .id = 1, .name = "A", .outlineNumber = "1",
                      .attributes = {{"188743731", "alpha"}, {"188743783", "PT16H0M0S"}}},
                     {.uid = 3, .id = 2, .name = "B", .outlineNumber = "2"}};
    plan = folder.path() / "Plan.xml";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a test opens it.
    std::ofstream(plan, std::ios::binary) << WriteMspProjectXml(project);
  }
  // The registry has to be set before CreateInstance, which looks the application class up in it.
  // The wrapper keeps a pointer to the fixture's member, so it must not outlive the fixture.
  std::unique_ptr<CMSPAutomation> Wrapper() {
    auto wrapper = std::make_unique<CMSPAutomation>();
    wrapper->SetClassRegistry(&registry);
    wrapper->SetErrorLogFolder(folder.path());
    return wrapper;
  }
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failure
  // here the test goes on with the wrapper as it is.
  std::unique_ptr<CMSPAutomation> Opened() {
    auto wrapper = Wrapper();
    EXPECT_EQ(wrapper->CreateInstance(document.get(), 1, 0), 1);
    EXPECT_EQ(wrapper->OpenFile(plan.string(), 1, 0), 1);
    return wrapper;
  }
  // Member 1 of the project gives the task collection, and member 65521 of that takes the UID as
  // its one positional argument. UID 2 is task A, whose ID is 1.
  Ref<Dispatch> TaskOfUid(CMSPAutomation& wrapper, int uid) {
    CallArguments none;
    Ref<Dispatch> tasks = wrapper.GetProject()->Invoke(1, InvokeKind::PropertyGet, none).value.ObjectRef();
    CallArguments index;
    index.positional = {Variant::I4(uid)};
    return tasks->Invoke(65521, InvokeKind::PropertyGet, index).value.ObjectRef();
  }
  // The cast to a reference throws std::bad_cast if the application is of another type, so a test
  // cannot go on with a wrong object.
  MspApplication& Standin(CMSPAutomation& wrapper) { return dynamic_cast<MspApplication&>(*wrapper.GetApplication()); }
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const PromptRequest& request : prompt->Shown()) texts.push_back(request.text);
    return texts;
  }

  // Members are destroyed in reverse order: the document goes before the context it was built on,
  // and the folder goes last, after everything that may use its files.
  TempDir folder;
  std::shared_ptr<ScriptedPrompt> prompt;
  ApplicationContext context;
  std::unique_ptr<CBrenmoDoc> document;
  ClassRegistry registry;
  fs::path plan;
};

TEST_F(MspWrapper, ReadsCustomFieldsWritesNumber10AndSaves) {
  auto wrapper = Opened();
  Ref<Dispatch> task = TaskOfUid(*wrapper, 2);
  EXPECT_EQ(wrapper->GetPjFieldText(*task, "A", kText1), "alpha");
  // PT16H0M0S is 16 times 60, so 960 minutes.
  EXPECT_EQ(wrapper->GetPjFieldDur(*task, "A", kDuration1), 960);
  EXPECT_EQ(wrapper->SetPjFieldNum(*task, "A", kNumber10, 12.5), 1);
  EXPECT_DOUBLE_EQ(wrapper->GetPjFieldNum(*task, "A", kNumber10), 12.5);
  // A constant of another kind reads and writes nothing.
  EXPECT_EQ(wrapper->SetPjFieldText(*task, "A", kNumber10, "text"), 1);
  // The 12.5 must survive the text written to the number field. These mismatched calls still
  // return 1 and add nothing to the error lines, as the last check of the test shows.
  EXPECT_DOUBLE_EQ(wrapper->GetPjFieldNum(*task, "A", kNumber10), 12.5);
  EXPECT_EQ(wrapper->GetPjFieldText(*task, "A", kNumber10), "");
  EXPECT_EQ(wrapper->SetPjFieldText(*task, "A", 1, "text"), 1) << "an unknown constant";
  const fs::path saved = folder.path() / "Saved.xml";
  EXPECT_EQ(wrapper->SaveFile(saved.string(), 0), 1);
  EXPECT_NE(ReadWrapperLog(saved).find("<FieldID>188743986</FieldID><Value>12.5</Value>"), std::string::npos);
  EXPECT_TRUE(wrapper->Errors()->Lines().empty());
}

// Writes 5 sub-units and reads minutes back. Whole days count as working days, 5 times 8 hours or
// 2400 minutes. Finer units count as clock time: a 24th of a day is 60 minutes, giving 300, and a
// 96th is 15 minutes, giving 75.
TEST_F(MspWrapper, DurationsGoInMinutesOfThePlansSubUnits) {
  struct Case {
    int subUnitsPerDay;
    int minutes;
  };
  for (const Case c : {Case{1, 2400}, Case{24, 300}, Case{96, 75}}) {
    // A new document per case keeps one case's restructuring out of the next. The case with one
    // sub-unit per day skips that step.
    document = std::make_unique<CBrenmoDoc>(context);
    std::string error;
    if (c.subUnitsPerDay != 1) {
      ASSERT_TRUE(document->RestructureSubUnits(c.subUnitsPerDay, nullptr, error)) << error;
    }
    document->GetDates().SetHoursPerDay(8);
    auto wrapper = Opened();
    Ref<Dispatch> task = TaskOfUid(*wrapper, 3);
    EXPECT_EQ(wrapper->SetPjFieldDur(*task, "B", kDuration1, 5), 1);
    EXPECT_EQ(wrapper->GetPjFieldDur(*task, "B", kDuration1), c.minutes) << c.subUnitsPerDay;
    wrapper->CloseFile(0);
  }
}

TEST_F(MspWrapper, ANegativeStartIsRefusedWithAPlainLineAndNoCall) {
  auto wrapper = Opened();
  Ref<Dispatch> task = TaskOfUid(*wrapper, 2);
  // The value is turned down before any call to the application, so the collected line holds just
  // the method, task and field, without the "Method Name" and "Source" parts that a failed call
  // leaves.
  EXPECT_EQ(wrapper->SetPjFieldStartDate(*task, "A", kStart1, -1), 0);
  ASSERT_EQ(wrapper->Errors()->Lines().size(), 1U);
  EXPECT_EQ(wrapper->Errors()->Lines()[0], "SetPjFieldStartDate, Task Name - 'A', Field Number - '188743732'");
  EXPECT_EQ(wrapper->GetPjFieldStartDate(*task, "A", kStart1), Variant::Text("NA")) << "nothing was written";
  // Zero is the lowest start accepted; once it is written, the field reads as a date instead of
  // the text "NA".
  EXPECT_EQ(wrapper->SetPjFieldStartDate(*task, "A", kStart1, 0), 1);
  EXPECT_EQ(wrapper->GetPjFieldStartDate(*task, "A", kStart1).BaseType(), VT_DATE);
}

// The second argument decides: true starts the table anew with this one column, false appends a
// column. One creation and two appends give three columns, and the next creation brings it back to
// one. Appending to a table that does not exist returns 0.
TEST_F(MspWrapper, TableEditCreatesAndAppends) {
  auto wrapper = Opened();
  EXPECT_EQ(wrapper->TableEdit("Risk", true, "Name", 0, 20), 1);
  EXPECT_EQ(wrapper->TableEdit("Risk", false, "Duration1", 1, 10), 1);
  EXPECT_EQ(wrapper->TableEdit("Risk", false, "Duration2", 1, 10), 1);
  // Bound by reference, so the later edit is visible through it without fetching the tables again.
  auto& tables = Standin(*wrapper).ActiveProject()->Tables();
  ASSERT_EQ(tables["Risk"].size(), 3U);
  EXPECT_EQ(tables["Risk"][1].field, "Duration1");
  EXPECT_EQ(wrapper->TableEdit("Risk", true, "Text1", 0, 20), 1);
  ASSERT_EQ(tables["Risk"].size(), 1U) << "a new table replaces the old one";
  EXPECT_EQ(tables["Risk"][0].field, "Text1");
  EXPECT_EQ(wrapper->TableApply("Risk"), 1);
  EXPECT_EQ(wrapper->TableEdit("Missing", false, "Text1", 0, 20), 0);
}

TEST_F(MspWrapper, AttachesToARunningApplication) {
  // This reference keeps the application alive, which is what lets CreateInstance find it and
  // attach instead of starting another.
  Ref<Dispatch> running;
  ASSERT_TRUE(Succeeded(registry.CreateInProcess("MSProject.Application", running)));
  auto wrapper = Wrapper();
  ASSERT_EQ(wrapper->CreateInstance(document.get(), 1, 0), 1);
  EXPECT_EQ(wrapper->WasRunning(), 1);
  EXPECT_EQ(wrapper->GetApplication().Get(), running.Get());
  EXPECT_EQ(wrapper->GetVersion(), 12);
  // Both holders, this reference and the first wrapper, must let go before the second
  // CreateInstance. If either stayed, the second wrapper would attach and WasRunning would be 1.
  running.Reset();
  auto started = Wrapper();
  wrapper.reset();
  ASSERT_EQ(started->CreateInstance(document.get(), 1, 0), 1);
  EXPECT_EQ(started->WasRunning(), 0);
}

TEST_F(MspWrapper, WithoutTheClassTheUserIsToldAndNoLogIsWritten) {
  ClassRegistry empty;
  {
    // The block ends the wrapper's life before the log is looked for, so a log written on
    // destruction would be noticed too. OpenFile without an application returns 0 and shows no
    // second message.
    CMSPAutomation wrapper;
    wrapper.SetClassRegistry(&empty);
    wrapper.SetErrorLogFolder(folder.path());
    EXPECT_EQ(wrapper.CreateInstance(document.get(), 1, 0), 0);
    EXPECT_FALSE(wrapper.HasApplication());
    EXPECT_EQ(wrapper.OpenFile(plan.string(), 1, 0), 0);
  }
  EXPECT_EQ(Shown(), std::vector<std::string>{"Varendel Risk Analysis cannot open MPP files unless you have MSP2000 or "
                                              "later installed on your computer."});
  EXPECT_FALSE(fs::exists(folder.path() / "MSP_Error_Log.txt"));
}

TEST_F(MspWrapper, Version9LeavesTheNewerMembersAlone) {
  // Set before the application is created and declared first, so it stays in force until the
  // application and the wrapper are gone.
  ScopedEnvironmentVariable version("QUEL_MSP_VERSION", "9.0");
  Ref<Dispatch> running;
  ASSERT_TRUE(Succeeded(registry.CreateInProcess("MSProject.Application", running)));
  CallArguments yes;
  // Member 5045 is set to true by hand and must still be true after a file was opened and closed.
  // Holding `running` makes the wrapper attach to this instance and keeps it readable after
  // CloseFile.
  yes.positional = {Variant::Bool(true)};
  running->Invoke(5045, InvokeKind::PropertyPut, yes);
  auto wrapper = Opened();
  EXPECT_EQ(wrapper->GetVersion(), 9);
  EXPECT_EQ(wrapper->SetSecurityMode(3), 0);
  EXPECT_EQ(wrapper->GetFieldName(188743970), "");
  wrapper->CloseFile(0);
  CallArguments none;
  EXPECT_EQ(running->Invoke(5045, InvokeKind::PropertyGet, none).value, Variant::Bool(true)) << "5045 never set";
}

TEST_F(MspWrapper, VersionTwelveNamesFieldsAndSavesNoProjectDatabase) {
  auto wrapper = Opened();
  EXPECT_EQ(wrapper->SetSecurityMode(3), 1);
  EXPECT_EQ(wrapper->GetFieldName(188743970), "Start10");
  EXPECT_EQ(wrapper->GetFieldName(188743690), "Remaining Cost");
  // Refusing the database format returns 0 without creating a file or adding an error line.
  EXPECT_EQ(wrapper->SaveFileToMPD(*wrapper->GetProject(), (folder.path() / "Plan.mpd").string()), 0);
  EXPECT_FALSE(fs::exists(folder.path() / "Plan.mpd"));
  EXPECT_TRUE(wrapper->Errors()->Lines().empty());
}

TEST_F(MspWrapper, ProjectsAreFoundByFullName) {
  auto wrapper = Opened();
  std::string upper = plan.string();
  // The cast to unsigned char is needed because toupper is undefined for negative character
  // values.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(wrapper->ActivateProject(upper, 0), 1) << "any case";
  Ref<Dispatch> found;
  // ActivateProject ignores case, but IsProjectOpen compares exactly, so the upper-case path fails
  // here and the original spelling succeeds.
  EXPECT_EQ(wrapper->IsProjectOpen(upper, found), 0) << "exactly";
  EXPECT_EQ(wrapper->IsProjectOpen(plan.string(), found), 1);
  EXPECT_EQ(wrapper->ActivateProject(plan.string() + ".other", 1), 0);
  EXPECT_EQ(Shown(), std::vector<std::string>{"Could not set active project."});
}

TEST_F(MspWrapper, ALinkKeepsTheDefaultDurationUnitEvenWhenItFails) {
  auto wrapper = Opened();
  CallArguments none;
  // Reads the setting anew on each call, so it can be compared before the link, after it and after
  // a failed one.
  const auto units = [&] { return wrapper->GetProject()->Invoke(5108, InvokeKind::PropertyGet, none).value; };
  EXPECT_EQ(units(), Variant::I4(7));
  // The link is made with the IDs 1 and 2, while the value is read back by UID 3 and names its
  // predecessor by UID 2. The lag of 960 minutes is two days of 480, hence "+2 days".
  EXPECT_EQ(wrapper->CreateTaskLink(1, 2, 1, 960), 1);
  EXPECT_EQ(units(), Variant::I4(7));
  EXPECT_EQ(ReadWrapperLog(plan).find("PredecessorLink"), std::string::npos) << "unsaved, the file is unchanged";
  EXPECT_EQ(wrapper->GetTaskValue(3, 188743775), "2FS+2 days");
  EXPECT_EQ(wrapper->CreateTaskLink(1, 99, 1, 0), 0);
  EXPECT_EQ(units(), Variant::I4(7));
  EXPECT_EQ(wrapper->SetTaskValue(2, kText1, "", 0), 0);
  EXPECT_EQ(wrapper->Errors()->Lines().size(), 1U) << "the failed link; the empty value made no call";
}

// Three calls fail in different ways: a link to a missing task, a value of a missing task, and a
// read through a task reference kept after CloseFile. Each leaves one line, and the log is read
// after the wrapper is destroyed.
TEST_F(MspWrapper, ThreeErrorsLeaveALogOfThreeLines) {
  {
    auto wrapper = Opened();
    wrapper->CreateTaskLink(1, 99, 1, 0);
    wrapper->GetTaskValue(99, kText1);
    Ref<Dispatch> task = TaskOfUid(*wrapper, 2);
    wrapper->CloseFile(0);
    EXPECT_EQ(wrapper->GetPjFieldText(*task, "A", kText1), "") << "a call on a released object";
  }
  const std::string log = ReadWrapperLog(folder.path() / "MSP_Error_Log.txt");
  std::istringstream lines(log);
  int count = 0;
  // getline removes the line feed only, so a line ended by carriage return and line feed still has
  // the carriage return as its last character.
  for (std::string line; std::getline(lines, line); ++count) {
    EXPECT_EQ(line.rfind("Method Name - '", 0), 0U) << line;
    EXPECT_EQ(line.back(), '\r');
    EXPECT_NE(line.find("Source - 'MSProject'"), std::string::npos) << line;
  }
  EXPECT_EQ(count, 3) << log;
  EXPECT_NE(log.find("Method Name - 'GetPjFieldText, Task Name - 'A', Field Number - '188743731''"), std::string::npos);
}

TEST_F(MspWrapper, FilesThatCannotBeOpenedOrReplacedAreShown) {
  auto wrapper = Wrapper();
  ASSERT_EQ(wrapper->CreateInstance(document.get(), 1, 0), 1);
  EXPECT_EQ(wrapper->OpenFile("Site.mpp", 1, 0), 0);
  EXPECT_FALSE(wrapper->HasProject());
  // A folder with something in it stands for a file that cannot be deleted.
  const fs::path blocked = folder.path() / "Blocked.xml";
  fs::create_directories(blocked / "inside");
  EXPECT_EQ(wrapper->NewFile(blocked.string(), 0), 0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"There was an error opening the file Site.mpp.",
                                               "Could not remove file.  Is the file read only?"}));
  // After both failures the same wrapper must still be able to create, fill and save a project.
  EXPECT_EQ(wrapper->NewFile((folder.path() / "New.xml").string(), 0), 1);
  EXPECT_TRUE(wrapper->HasProject());
  Ref<Dispatch> task;
  EXPECT_EQ(wrapper->CreateTask("First", task), 1);
  EXPECT_EQ(wrapper->SaveFile((folder.path() / "New.xml").string(), 0), 1);
  EXPECT_NE(ReadWrapperLog(folder.path() / "New.xml").find("<Name>First</Name>"), std::string::npos);
}

}  // namespace
}  // namespace quel
