// The exchange's commands as a user runs them: the import of a UN/CEFACT
// file as a plan, the export of the active plan, the options dialog and
// the About box, over the real object model and the real style sheets.
#include <gtest/gtest.h>

#include <fstream>

#include "companions/common/registry_access.h"
#include "platform/files/atomic_file.h"
#include "tests/modules/schedule_interchange/cefact_module_fixture.h"
#include "tests/support/program_output.h"

namespace quel::cefact {
namespace {

// The import tests store ImportUserFields under this key before they call the module, and the
// options test reads the same value back after the dialog, so both directions depend on one
// spelling.
constexpr std::string_view kOptionKey = "Software\\Quellarion Software\\quellarion8x\\CEFACT";

// The outcome of the read is not reported from here; a file that can't be read shows only when the
// caller's comparison with the expected text fails.
std::string ReadText(const std::filesystem::path& file) {
  std::string bytes;
  std::string error;
  ReadWholeFile(file, bytes, error);
  return bytes;
}

// Binary mode keeps each \n as written, which matters where a message is expected to quote a
// source line. The stream is a temporary, so the file is flushed and closed at the end of the
// statement, before the module opens it.
void WriteText(const std::filesystem::path& file, std::string_view text) {
  std::ofstream(file, std::ios::binary) << text;
}

class CefactImportTest : public CefactModuleTest {
 protected:
  // The fixture under the given name, as the user picks it.
  std::filesystem::path Pick(std::string_view name, std::string_view fixture = "site_schedule.xml") {
    // The name and the content are chosen apart: the plan's name follows from the copy, while the
    // fixture only supplies the bytes.
    const std::filesystem::path chosen = work_.path() / name;
    std::filesystem::copy_file(Fixture(fixture), chosen, std::filesystem::copy_options::overwrite_existing);
    // The scripted file dialog returns this path; left empty, it would count as a cancelled
    // dialog.
    nextFile_ = chosen.string();
    return chosen;
  }
  // The task's "Cost Code" user field; empty when the plan has no such field.
  std::string CostCode() {
    // The plan and the task are looked up outside the try, so that their absence is not mistaken
    // for a missing user field. The caller needs an active plan with a task A110.
    const Ref<Dispatch> plan = GetObjectValue(*application_, "ActivePlan");
    const Ref<Dispatch> task = GetObjectValue(*GetObjectValue(*plan, "Tasks"), "Item", {Variant::Text("A110")});
    try {
      return GetText(*GetObjectValue(*task, "UserFields"), "UserField", {Variant::Text("Cost Code")});
    } catch (const AutomationFailure&) {
      return {};
    }
  }
};

TEST_F(CefactImportTest, AFileWithTwoDotsBecomesAPlanOfThatNameInThePlansFolder) {
  // Only the last extension may be replaced: Site.North.xml has to give Site.North.plnx and not
  // Site.plnx.
  Pick("Site.North.xml");
  Call("ImportCEFACTSchedule");
  // An entry is built as title, folder and mode joined by bars. Comparing the whole vector also
  // proves that the dialog was asked for exactly once.
  EXPECT_EQ(dialogs_, std::vector<std::string>{"Open UN/CEFACT|" + plansFolder_.string() + "|open"});
  const std::filesystem::path plan = plansFolder_ / "Site.North.plnx";
  ASSERT_TRUE(std::filesystem::exists(plan));
  EXPECT_TRUE(ProgramOutput("xmllint", {"--noout", "--schema", (BuildProgramFolder() / "QuellarionSchema.xsd").string(),
                                        plan.string()}))
      << "the converted plan does not validate";
  // ASSERT rather than EXPECT, because the lookups below need an active plan.
  ASSERT_EQ(PlanCount(), 1);
  const Ref<Dispatch> active = GetObjectValue(*application_, "ActivePlan");
  EXPECT_EQ(GetLong(*GetObjectValue(*active, "Tasks"), "Count"), 6);
  EXPECT_TRUE(Messages().empty()) << Messages().front();
  // The progress window showed both steps and is gone.
  EXPECT_EQ(std::count(port_.shown.begin(), port_.shown.end(), std::string(kProgressFormName)), 1);
  // The port lets the window go as soon as it is shown and keeps only the shared state, so the
  // last message and position can still be read here. The pointer stays null when no progress
  // window was shown.
  ASSERT_NE(port_.progress, nullptr);
  EXPECT_EQ(port_.progress->message, "Opening the converted file");
  EXPECT_EQ(port_.progress->position, 2);
}

TEST_F(CefactImportTest, CancellingTheDialogEndsSilently) {
  // An empty path is how the scripted dialog says Cancel.
  nextFile_.clear();
  Call("ImportCEFACTSchedule");
  EXPECT_EQ(PlanCount(), 0);
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(std::filesystem::is_empty(plansFolder_));
}

TEST_F(CefactImportTest, TheOptionDecidesWhetherUserFieldsComeAlong) {
  Pick("site.xml");
  ASSERT_TRUE(SetRegValue(RegistryRoot::CurrentUser, kOptionKey, "ImportUserFields", kRegSz, std::string("False")));
  Call("ImportCEFACTSchedule");
  ASSERT_EQ(PlanCount(), 1);
  EXPECT_EQ(CostCode(), "");
  // The first plan has to be closed: otherwise the count of 1 expected after the second import
  // could not hold. Its file site.plnx stays in the plans folder and causes the question answered
  // below.
  CallMethod(*GetObjectValue(*application_, "ActivePlan"), "Close", {Variant::Bool(false)});

  ASSERT_TRUE(SetRegValue(RegistryRoot::CurrentUser, kOptionKey, "ImportUserFields", kRegSz, std::string("True")));
  prompt_->Script(PromptResult::Yes);  // replace the plan of the first import
  // nextFile_ still holds the path set by Pick, so the second import aims at the same plan name
  // and only the stored option differs.
  Call("ImportCEFACTSchedule");
  ASSERT_EQ(PlanCount(), 1);
  EXPECT_EQ(CostCode(), "GW-01");
}

TEST_F(CefactImportTest, AStoredOptionThatIsNoBooleanFailsTheImport) {
  const std::filesystem::path chosen = Pick("site.xml");
  // The text is neither True nor False, so the option has no value and the import must stop
  // instead of falling back to a default.
  ASSERT_TRUE(SetRegValue(RegistryRoot::CurrentUser, kOptionKey, "ImportUserFields", kRegSz, std::string("maybe")));
  Call("ImportCEFACTSchedule");
  ASSERT_EQ(Messages().size(), 1u);
  // rfind with position 0 can match only at the start, so a result of 0 means that the message
  // begins with this text.
  EXPECT_EQ(Messages()[0].rfind("Error importing file '" + chosen.string() + "'.\r\n\r\nThe error reported is '", 0), 0u)
      << Messages()[0];
  EXPECT_NE(Messages()[0].find("'maybe'"), std::string::npos);
  EXPECT_EQ(prompt_->Shown()[0].caption, "CEFACT Import \\ Export");
  EXPECT_EQ(PlanCount(), 0);
}

TEST_F(CefactImportTest, AUsersPlanOfThatNameIsReplacedOnlyWhenTheySaySo) {
  Pick("Site.xml");
  const std::filesystem::path plan = plansFolder_ / "Site.plnx";
  // The content is no plan at all, so any write by the import shows in the comparison of the text
  // below.
  WriteText(plan, "the user's own plan");
  // The answer has to be queued before the call, because the question comes up while the import
  // runs.
  prompt_->Script(PromptResult::No);
  Call("ImportCEFACTSchedule");
  EXPECT_EQ(ReadText(plan), "the user's own plan");
  EXPECT_EQ(PlanCount(), 0);
  // One message in all: it names the plan file, and the refusal is not followed by an error
  // report.
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("Site.plnx"), std::string::npos);
}

TEST_F(CefactImportTest, BadFilesAreReportedAndLeaveNoPlan) {
  // The two cases fail at different stages. The first leaves its elements unclosed and can't be
  // parsed; the second is well formed, but its root is no schedule. The start of the message tells
  // the two apart.
  const struct {
    const char* content;
    const char* expectedStart;
  } cases[] = {
      {"<sch:ProjectSchedule xmlns:sch='urn:quellarion:uncefact:schedule:1'>\n<broken>\n",
       "ERROR: "},
      {"<?xml version='1.0'?><Invoice><Total>12</Total></Invoice>",
       "Error importing file "},
  };
  for (const auto& c : cases) {
    // A fresh prompt for each case keeps the count of messages at 1. The module host holds a plain
    // pointer, so it must be set to the new prompt before the next call.
    prompt_ = std::make_shared<ScriptedPrompt>();
    moduleHost_.prompt = prompt_.get();
    const std::filesystem::path chosen = work_.path() / "bad.xml";
    WriteText(chosen, c.content);
    nextFile_ = chosen.string();
    Call("ImportCEFACTSchedule");
    ASSERT_EQ(Messages().size(), 1u) << c.content;
    EXPECT_EQ(Messages()[0].rfind(c.expectedStart, 0), 0u) << Messages()[0];
    EXPECT_FALSE(std::filesystem::exists(plansFolder_ / "bad.plnx"));
    EXPECT_EQ(PlanCount(), 0);
  }
  // The parse message names the line; the sheet's refusal names the root.
  EXPECT_NE(Messages()[0].find("Invoice"), std::string::npos) << Messages()[0];
}

TEST_F(CefactImportTest, ANotWellFormedFileNamesItsLine) {
  const std::filesystem::path chosen = work_.path() / "broken.xml";
  // The wrong end tag stands on the third line, which is the line the message has to quote.
  WriteText(chosen, "<?xml version='1.0'?>\n<sch:ProjectSchedule xmlns:sch='urn:x'>\n  <sch:Project></sch:Tasks>\n</sch:ProjectSchedule>\n");
  nextFile_ = chosen.string();
  Call("ImportCEFACTSchedule");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].rfind("ERROR: ", 0), 0u);
  // Of the three blanks after the colon, one belongs to the label and two are the indentation of
  // the quoted line, so the source line must arrive untrimmed.
  EXPECT_NE(Messages()[0].find("\r\nSOURCE:   <sch:Project></sch:Tasks>"), std::string::npos) << Messages()[0];
  EXPECT_EQ(PlanCount(), 0);
}

TEST_F(CefactImportTest, AMissingStyleSheetIsReportedAndNothingIsWritten) {
  // The schedule itself is good, so the missing sheet is the only reason left for the import to
  // fail.
  Pick("site.xml");
  // The folder for other files names a folder without the sheets.
  ASSERT_TRUE(SetRegValue(RegistryRoot::CurrentUser, "Software\\Quellarion Software\\quellarion8x\\Options",
                          "GlobalOthersPath", kRegSz, work_.path().string()));
  Call("ImportCEFACTSchedule");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].rfind("ERROR: ", 0), 0u);
  EXPECT_NE(Messages()[0].find("CEFACTToQuellarion.xslt"), std::string::npos) << Messages()[0];
  EXPECT_TRUE(std::filesystem::is_empty(plansFolder_));
}

class CefactExportTest : public CefactModuleTest {
 protected:
  // A copy of the sample: other suites may hold the shipped file open.
  void OpenSample() {
    const std::filesystem::path copy = work_.path() / "Building Plan.plan";
    std::filesystem::copy_file(BuildProgramFolder() / "Samples" / "Building Plan.plan", copy,
                               std::filesystem::copy_options::overwrite_existing);
    // The export takes the active plan, so a test has to open the sample before it calls the
    // command.
    CallMethod(*Plans(), "OpenPlan", {Variant::Text(copy.string()), Variant::Bool(true)});
  }
};

TEST_F(CefactExportTest, TheActivePlanIsWrittenAsAValidScheduleAndTheUserIsTold) {
  OpenSample();
  // The name has no extension; the export must write owner.xml, and the completion message must
  // name that path, not the one picked.
  nextFile_ = (work_.path() / "owner").string();
  Call("ExportQuellarionSchedule");
  const std::filesystem::path target = work_.path() / "owner.xml";
  ASSERT_TRUE(std::filesystem::exists(target));
  EXPECT_TRUE(ProgramOutput("xmllint", {"--noout", "--schema", (Others() / "UNCEFACTSchedule.xsd").string(),
                                        target.string()}))
      << "the export does not validate";
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "Export from Varendel Risk Analysis to '" + target.string() + "' complete.");
  EXPECT_EQ(dialogs_, std::vector<std::string>{"Please provide UN/CEFACT Export File|" + plansFolder_.string() +
                                               "|save"});
  // No intermediate plan is left beside the user's plans.
  EXPECT_TRUE(std::filesystem::is_empty(plansFolder_));
}

// The check for the extension is case-sensitive: X.XML does not end in .xml and becomes X.XML.xml.
TEST_F(CefactExportTest, AnUpperCaseExtensionGetsTheLowerCaseOneAppended) {
  OpenSample();
  nextFile_ = (work_.path() / "X.XML").string();
  Call("ExportQuellarionSchedule");
  EXPECT_TRUE(std::filesystem::exists(work_.path() / "X.XML.xml"));
}

TEST_F(CefactExportTest, CancellingOrNoPlanEndsWithoutAFile) {
  OpenSample();
  nextFile_.clear();
  Call("ExportQuellarionSchedule");
  EXPECT_TRUE(Messages().empty());
  // With the sample closed there is no active plan, so the next export must fail although a file
  // is chosen.
  CallMethod(*GetObjectValue(*application_, "ActivePlan"), "Close", {Variant::Bool(false)});
  nextFile_ = (work_.path() / "none.xml").string();
  Call("ExportQuellarionSchedule");
  // The prompt is the same for both calls, so the count of 1 also confirms that the cancelled
  // export added nothing.
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].rfind("Error exporting file to '" + nextFile_ + "'.", 0), 0u) << Messages()[0];
  EXPECT_FALSE(std::filesystem::exists(nextFile_));
}

TEST_F(CefactExportTest, AFailingTransformationReportsAndSaysNoCompletion) {
  OpenSample();
  const std::filesystem::path sheets = work_.path() / "sheets";
  std::filesystem::create_directories(sheets);
  // The sheet exists under the expected name but its elements are never closed, so the failure
  // comes from loading it and not from a missing file.
  WriteText(sheets / "QuellarionToCEFACT.xslt", "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>\n<oops>\n");
  ASSERT_TRUE(SetRegValue(RegistryRoot::CurrentUser, "Software\\Quellarion Software\\quellarion8x\\Options",
                          "GlobalOthersPath", kRegSz, sheets.string()));
  nextFile_ = (work_.path() / "out.xml").string();
  Call("ExportQuellarionSchedule");
  // The single message is the error; a completion message after it would make two.
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].rfind("ERROR: ", 0), 0u) << Messages()[0];
  EXPECT_FALSE(std::filesystem::exists(nextFile_));
}

TEST_F(CefactModuleTest, TheOptionsDialogKeepsTheBoxUnderTheWorkingProfile) {
  port_.tick = false;
  Call("Options");
  // Nothing has been stored yet, and an absent option counts as true, so the box starts ticked.
  EXPECT_TRUE(port_.optionsOpenedWith);
  EXPECT_EQ(GetRegValue(RegistryRoot::CurrentUser, kOptionKey, "ImportUserFields", ""), "False");
  port_.tick = true;
  // The tick differs from the stored False on purpose: if Cancel were ignored, True would be
  // stored.
  port_.answerOk = false;  // Cancel writes nothing
  Call("Options");
  // The second dialog opens unticked, which shows that it starts from the stored value and not
  // from the default.
  EXPECT_FALSE(port_.optionsOpenedWith);
  EXPECT_EQ(GetRegValue(RegistryRoot::CurrentUser, kOptionKey, "ImportUserFields", ""), "False");
}

TEST_F(CefactModuleTest, AboutAndAStrayCloseOfTheProgress) {
  // No progress window is open at this point. The call must succeed without a message, which the
  // count of 1 after About confirms.
  Call("CloseProgressForm");
  Call("About");
  ASSERT_EQ(prompt_->Shown().size(), 1u);
  EXPECT_EQ(prompt_->Shown()[0].text, "Varendel Risk Analysis CEFACT Import \\ Export module v3.0.\r\n\r\n");
  EXPECT_EQ(prompt_->Shown()[0].caption, "CEFACT Import \\ Export");
  EXPECT_EQ(prompt_->Shown()[0].icon, PromptIcon::Information);
}

}  // namespace
}  // namespace quel::cefact
