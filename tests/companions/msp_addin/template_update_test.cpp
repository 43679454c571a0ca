// MspTemplateUpdate's work over the real stand-in and its global template
// file: the organiser path, the refusals before anything changes, the order
// of Microsoft Project calls, the version branches, and the template file
// read back by Python's own XML reader.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "companions/common/companion_lock.h"
#include "companions/msp_addin/global_template/msp_template_application.h"
#include "companions/msp_addin/template_update/template_updater.h"
#include "exchange/msproject/facade/msp_application.h"
#include "platform/automation/class_registry.h"
#include "tests/support/program_output.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Microsoft Project with every call made on it written down: the member,
// then the organiser's type and item name.
class RecordingApplication final : public Dispatch {
 public:
  // The call list is borrowed by reference, so it has to stay alive for as long as calls are made
  // through this wrapper.
  explicit RecordingApplication(Ref<Dispatch> inner, std::vector<std::string>& calls)
      : inner_(std::move(inner)), calls_(calls) {}
  const InterfaceInfo& Interface() const override { return inner_->Interface(); }
  // Invoke receives only a numeric id, so the name looked up last is kept here to label the call
  // that follows. A second lookup before the Invoke replaces the first, so the log is right only
  // while each lookup is followed directly by its own Invoke.
  HRESULT GetIDsOfNames(std::string_view name, DispId& id) const override {
    pending_ = std::string(name);
    return inner_->GetIDsOfNames(name, id);
  }
  InvokeResult Invoke(DispId id, InvokeKind kind, CallArguments& args) override {
    std::string call = pending_;
    // The type and the name are gathered in two separate passes, so an entry reads the same
    // whatever order the caller put the named arguments in: Name "QRXInput1" with Type 1 always
    // gives "OrganizerDeleteItem 1 QRXInput1".
    for (const auto& [name, value] : args.named)
      if (name == "Type")
        call += " " + std::to_string(value.IntValue());
    // Only Organizer calls get their name written down. A Name argument on another call leaves no
    // trace, which keeps file paths that differ between runs out of the expected lists.
    for (const auto& [name, value] : args.named)
      if (name == "Name" && pending_.starts_with("Organizer"))
        call += " " + value.TextValue();
    // Positional arguments follow in their own order, strings as they are and everything else as
    // an integer, which is how closing the organiser becomes "FileClose 0".
    for (const Variant& value : args.positional)
      call += " " + (value.BaseType() == VT_BSTR ? value.TextValue() : std::to_string(value.IntValue()));
    // The entry is added before the call is passed on, so a call that fails is in the list too.
    calls_.push_back(call);
    return inner_->Invoke(id, kind, args);
  }

 private:
  Ref<Dispatch> inner_;
  std::vector<std::string>& calls_;
  // Mutable because the lookup that sets it is a const method of the interface.
  mutable std::string pending_;
};

Ref<Dispatch> MakeStandIn() { return Ref<Dispatch>(new MspApplication()); }

// Reads bytes without newline translation, so two results can be compared for an unchanged file. A
// file that cannot be opened gives an empty string, not an error.
std::string ReadTemplateTestText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Creates the parent folders first, since nothing else in the fixture makes the "data" folder.
// Existing content is replaced, and the temporary stream closes at the end of the statement, so
// the text is on disk before the next step reads it.
void WriteTemplateTestText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class TemplateUpdateTest : public ::testing::Test {
 protected:
  // Each test works on its own copy of the organiser, so tests may overwrite it without touching
  // the source tree.
  TemplateUpdateTest() {
    fs::create_directories(programFolder_);
    fs::copy_file(SourceTreePath("companions/msp_addin/template_update/MSPOrganise.xml"),
                  programFolder_ / "MSPOrganise.xml");
  }

  // Registers Microsoft Project with its global template in the test's
  // folder; with `record`, every call on the Application is written down.
  void RegisterHost(bool record = false) {
    // This registration has to come first: the class id resolved below is dereferenced without a
    // check and exists only once the class is registered.
    RegisterMSProjectTemplateClass(registry_, MakeStandIn, globalTemplate_);
    if (!record)
      return;
    const std::string classId = *registry_.ResolveClassId("MSProject.Application");
    // The factory captures the fixture, so every application it makes works on the same template
    // path and adds to the same call list.
    registry_.RegisterRunningFactory(classId, [this] {
      return Ref<Dispatch>(new RecordingApplication(
          MakeRef<MspTemplateApplication>(MakeStandIn(), globalTemplate_), calls_));
    });
  }

  void Run(std::string_view commandLine = {}) {
    // The third port is the question whether the host is running, left empty here. The fourth is
    // the article address that the refusal message for some Project 2000 users quotes.
    TemplateUpdatePorts ports{prompt_, registry_, {}, "https://faq.example/42"};
    RunTemplateUpdate(commandLine, programFolder_, ports);
  }

  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const PromptRequest& request : prompt_.Shown())
      texts.push_back(request.text);
    return texts;
  }

  // The global template's items as Python's XML reader sees them:
  // "views|tables|fields" with the names of each, in order.
  std::string TemplateReadBack() const {
    // The first two prints end in '|' and the last in nothing, so the result has no trailing
    // newline and can be compared whole. A table is shown with its number of child elements, its
    // columns: "QRXInput1=7". If the program gives no output value, the text "(unreadable)" makes
    // the comparison fail visibly.
    const std::optional<std::string> out = ProgramOutput(
        "python3", {"-c",
                    "import sys, xml.etree.ElementTree as E\n"
                    "r = E.parse(sys.argv[1]).getroot()\n"
                    "print(','.join(v.get('Name') + ':' + v.get('Table') for v in r.find('Views')), end='|')\n"
                    "print(','.join(t.get('Name') + '=' + str(len(t)) for t in r.find('Tables')), end='|')\n"
                    "print(','.join(f.get('Item') for f in r.find('Fields')), end='')\n",
                    globalTemplate_.string()});
    return out.value_or("(unreadable)");
  }

  // Declared before the two paths because their initialisers use it, and members are initialised
  // in order of declaration.
  TempDir folder_;
  fs::path programFolder_ = folder_.path() / "program";
  fs::path globalTemplate_ = folder_.path() / "data" / "Global.mpt";
  ScriptedPrompt prompt_;
  ClassRegistry registry_;
  std::vector<std::string> calls_;
};

TEST_F(TemplateUpdateTest, OrganiserPathIsTheProgramFolderOrTheGivenFolder) {
  // An empty command line falls back to the program folder; any other text here replaces that
  // folder entirely.
  EXPECT_EQ(OrganiserFilePath("", "/opt/quel"), fs::path("/opt/quel/MSPOrganise.xml"));
  EXPECT_EQ(OrganiserFilePath("/opt/x", "/opt/quel"), fs::path("/opt/x/MSPOrganise.xml"));
  RegisterHost();
  // A folder given on the command line makes the updater show the resulting path as a message of
  // its own. Runs with an empty command line show no such message.
  Run("/opt/x");
  // The given folder's path comes first; that folder has no organiser.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"/opt/x/MSPOrganise.xml", "The installation did not complete successfully"}));
  // The missing organiser is noticed before the template is written, so not even an empty file is
  // left behind.
  EXPECT_FALSE(fs::exists(globalTemplate_));
}

TEST_F(TemplateUpdateTest, RunningHostOrMissingInstallationChangesNothing) {
  RegisterHost();
  // The host's lock, as a running MspRiskAddin holds it.
  TempDir runtime;
  // Set before the lock is taken, so the lock and the question about it both use the temporary
  // folder and not the session of whoever runs the tests.
  ScopedEnvironmentVariable place("XDG_RUNTIME_DIR", runtime.path().c_str());
  CompanionLock host;
  ASSERT_TRUE(host.TryTake("MspRiskAddin"));
  TemplateUpdatePorts running{prompt_, registry_, [] { return IsCompanionRunning("MspRiskAddin"); }, ""};
  RunTemplateUpdate("", programFolder_, running);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"MS Project is currently open please close the application and run "
                                               "the 'Add Toolbars and Views to MS Project option' again"}));
  EXPECT_FALSE(fs::exists(globalTemplate_));

  // A second prompt starts with no messages, so the count below covers this run alone.
  ScriptedPrompt prompt;
  // A registry with no classes stands for a computer without Microsoft Project.
  ClassRegistry empty;
  TemplateUpdatePorts ports{prompt, empty, {}, ""};
  RunTemplateUpdate("", programFolder_, ports);
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text, "ERROR\r\n\r\nMSP 2000 or later must be installed on this computer.");
  EXPECT_FALSE(fs::exists(globalTemplate_));
}

TEST_F(TemplateUpdateTest, CallsRemoveThenCopyThenFieldsThenCloseTheOrganiser) {
  RegisterHost(true);
  Run();
  std::vector<std::string> expected{"FileOpen", "Projects"};
  // The seven older item names and the six current ones are all deleted, whether or not the
  // template holds them, giving 13 x 2 = 26 calls. Deleting the current names as well is what lets
  // a repeated run copy them again without duplicates.
  for (const char* name : {"Risk - Costs", "Risk - Durations", "Risk - Probabilistic + Correlation",
                           "Risk Output - Criticality", "Risk Output - Mean Dates", "Risk Output - Risk Windows",
                           "Risk Output - Risk Windows + Mean Dates", "QRXInput1", "QRXInput2", "QRXOutput1",
                           "QRXOutput2", "QRXOutput3", "QRXOutput4"}) {
    expected.push_back(std::string("OrganizerDeleteItem 1 ") + name);
    expected.push_back(std::string("OrganizerDeleteItem 0 ") + name);
  }
  // Only the six current items are copied. The types run 0 then 1 here, the reverse of the
  // deletions, and the comparison below fails if either order changes.
  for (const char* name : {"QRXInput1", "QRXInput2", "QRXOutput1", "QRXOutput2", "QRXOutput3", "QRXOutput4"}) {
    expected.push_back(std::string("OrganizerMoveItem 0 ") + name);
    expected.push_back(std::string("OrganizerMoveItem 1 ") + name);
  }
  // The version is read after the items are copied and before the first field, as the field step
  // depends on it. The fixed part is then 2 + 26 + 12 + 1 = 41 calls.
  expected.push_back("Version");
  // Guards the iterator arithmetic below, which would run past the end of a shorter list.
  ASSERT_GE(calls_.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(calls_.begin(), calls_.begin() + static_cast<long>(expected.size())), expected);
  // Fifteen fields, each by its name from the field constant.
  std::vector<std::string> fields(calls_.begin() + static_cast<long>(expected.size()), calls_.end() - 1);
  // Fifteen fields with three calls each: look up the name, delete the old item, copy the new one.
  // The closing call was left out of this range.
  ASSERT_EQ(fields.size(), 45u);
  EXPECT_EQ(fields[0], "FieldConstantToFieldName 188743996");
  EXPECT_EQ(fields[1], "OrganizerDeleteItem 9 % Chance Exists (Number20)");
  EXPECT_EQ(fields[2], "OrganizerMoveItem 9 % Chance Exists (Number20)");
  // Index 32 is 10 x 3 + 2, the copy call of the eleventh field.
  EXPECT_EQ(fields[32], "OrganizerMoveItem 9 Min Dur (Duration1)");
  // The organiser must stay open until the last field is copied, so closing it is the final call.
  EXPECT_EQ(calls_.back(), "FileClose 0");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"The toolbars and views have been added to Microsoft Project."}));
}

TEST_F(TemplateUpdateTest, EmptyTemplateGetsTheSixViewsAndFifteenFieldsAndASecondRunChangesNothing) {
  RegisterHost();
  Run();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"The toolbars and views have been added to Microsoft Project."}));
  // Each view uses the table of the same name. The fields stand in the order they are copied, not
  // alphabetically, which is why Duration Sensitivity comes last.
  EXPECT_EQ(TemplateReadBack(),
            "QRXInput1:QRXInput1,QRXInput2:QRXInput2,QRXOutput1:QRXOutput1,QRXOutput2:QRXOutput2,"
            "QRXOutput3:QRXOutput3,QRXOutput4:QRXOutput4|"
            "QRXInput1=7,QRXInput2=7,QRXOutput1=7,QRXOutput2=6,QRXOutput3=6,QRXOutput4=5|"
            "% Chance Exists (Number20),50% Finish (Finish1),50% Start (Start1),80% Finish (Finish2),"
            "80% Start (Start2),Correlation (Text29),Criticality (Number1),Duration Function (Text30),"
            "Likely Dur (Duration2),Max Dur (Duration3),Min Dur (Duration1),Prob Branching (Text28),"
            "Risk Critical Level 1 (Flag1),Risk Critical Level 2 (Flag2),Duration Sensitivity (Number2)");
  // The second run deletes and copies every item again, so equal bytes show that neither order nor
  // content drifts.
  const std::string first = ReadTemplateTestText(globalTemplate_);
  Run();
  EXPECT_EQ(ReadTemplateTestText(globalTemplate_), first);
}

TEST_F(TemplateUpdateTest, OlderRiskItemsGoAndTheUsersOwnStay) {
  // The template starts with one item under an older name and one of the user's own, each as a
  // view and a table.
  WriteTemplateTestText(globalTemplate_,
            "<ProjectTemplate><Views><View Name=\"Risk - Durations\" Table=\"Risk - Durations\"/>"
            "<View Name=\"Mine\" Table=\"Mine\"/></Views><Tables><Table Name=\"Risk - Durations\">"
            "<Column Field=\"Duration1\" Width=\"10\"/></Table><Table Name=\"Mine\"><Column Field=\"Text1\" "
            "Width=\"10\"/></Table></Tables><Fields/></ProjectTemplate>");
  RegisterHost();
  Run();
  const std::string readBack = TemplateReadBack();
  // The search covers the whole read-back, so it fails if either the view or the table is left.
  EXPECT_EQ(readBack.find("Risk - Durations"), std::string::npos) << readBack;
  // The user's view keeps its place and the new ones are added after it.
  EXPECT_TRUE(readBack.starts_with("Mine:Mine,QRXInput1:QRXInput1")) << readBack;
  // The leading '|' ties the match to the start of the table list: the older table that stood
  // before "Mine" is gone.
  EXPECT_NE(readBack.find("|Mine=1,QRXInput1=7"), std::string::npos) << readBack;
}

TEST_F(TemplateUpdateTest, VersionsTakeTheirFieldNames) {
  struct Case {
    const char* version;
    const char* statusDate;  // the organiser's; null: none
    bool fieldsCopied;
  };
  // Version 9.0 appears twice because the version alone does not decide: the fields are refused
  // only when the organiser also has a status date in this form.
  for (const Case& c : {Case{"10.0", nullptr, true}, Case{"11.0", nullptr, true}, Case{"12.0", nullptr, true},
                        Case{"9.0", nullptr, true}, Case{"9.0", "01.02.2027", false}}) {
    SCOPED_TRACE(std::string(c.version) + (c.statusDate ? " with a status date" : ""));
    // Each case needs an empty start. Fields left by an earlier case would break the count of 0 in
    // the last one.
    fs::remove(globalTemplate_);
    // Read from the source tree and not from the program folder, whose copy this loop overwrites.
    std::string organiser = ReadTemplateTestText(SourceTreePath("companions/msp_addin/template_update/MSPOrganise.xml"));
    // The 7 is the length of "<Views>", which is put back after the inserted element.
    if (c.statusDate)
      organiser.replace(organiser.find("<Views>"), 7, std::string("<StatusDate>") + c.statusDate + "</StatusDate><Views>");
    WriteTemplateTestText(programFolder_ / "MSPOrganise.xml", organiser);
    ScopedEnvironmentVariable version("QUEL_MSP_VERSION", c.version);
    ScriptedPrompt prompt;
    ClassRegistry registry;
    RegisterMSProjectTemplateClass(registry, MakeStandIn, globalTemplate_);
    TemplateUpdatePorts ports{prompt, registry, {}, "https://faq.example/42"};
    RunTemplateUpdate("", programFolder_, ports);
    MspTemplate content;
    std::string error;
    ASSERT_TRUE(ReadMspTemplateFile(globalTemplate_, content, error)) << error;
    // The views arrive even when the fields are refused, because they are copied before the
    // version is looked at.
    EXPECT_EQ(content.views.size(), 6u);
    EXPECT_EQ(content.fields.size(), c.fieldsCopied ? 15u : 0u);
    if (c.fieldsCopied) {
      ASSERT_NE(content.FindField("Min Dur (Duration1)"), nullptr);
      // The alias is the part of the item name before the bracket.
      EXPECT_EQ(content.AliasOf(188743783), "Min Dur");
    }
    std::vector<std::string> texts;
    for (const PromptRequest& request : prompt.Shown())
      texts.push_back(request.text);
    std::vector<std::string> expected;
    // The refusal does not end the run: the success message still follows it.
    if (!c.fieldsCopied)
      expected.push_back("Quellarion does not support this feature for Non-English Microsoft Project 2000 users."
                         "\r\n\r\nPlease use FAQ article \"https://faq.example/42\" to install this feature manually.");
    expected.push_back("The toolbars and views have been added to Microsoft Project.");
    EXPECT_EQ(texts, expected);
  }
}

TEST_F(TemplateUpdateTest, BrokenOrganiserOrUnwritableTemplateEndsWithTheFailureMessage) {
  RegisterHost();
  // The first text is well-formed but has another root element; the second never closes its root.
  // Both must fail before the template is created.
  for (const char* organiser : {"<Project xmlns=\"http://schemas.microsoft.com/project\"/>", "<ProjectTemplate>"}) {
    SCOPED_TRACE(organiser);
    WriteTemplateTestText(programFolder_ / "MSPOrganise.xml", organiser);
    ScriptedPrompt prompt;
    TemplateUpdatePorts ports{prompt, registry_, {}, ""};
    RunTemplateUpdate("", programFolder_, ports);
    ASSERT_EQ(prompt.Shown().size(), 1u);
    EXPECT_EQ(prompt.Shown()[0].text, "The installation did not complete successfully");
    EXPECT_FALSE(fs::exists(globalTemplate_));
  }
  // A folder where the template file belongs cannot be replaced by one.
  fs::copy_file(SourceTreePath("companions/msp_addin/template_update/MSPOrganise.xml"),
                programFolder_ / "MSPOrganise.xml", fs::copy_options::overwrite_existing);
  // A directory in the file's place blocks the write for any user, while permission bits would not
  // stop root.
  fs::create_directories(globalTemplate_);
  Run();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"The installation did not complete successfully"}));
}

TEST_F(TemplateUpdateTest, DamagedTemplateIsKeptAsBakAndReplacedWhole) {
  WriteTemplateTestText(globalTemplate_, "<ProjectTemplate><Views>");
  RegisterHost();
  Run();
  // The suffix is added to the full file name, giving Global.mpt.bak, and the damaged bytes are
  // kept as they were.
  EXPECT_EQ(ReadTemplateTestText(fs::path(globalTemplate_.string() + ".bak")), "<ProjectTemplate><Views>");
  MspTemplate content;
  std::string error;
  ASSERT_TRUE(ReadMspTemplateFile(globalTemplate_, content, error)) << error;
  EXPECT_EQ(content.tables.size(), 6u);
  EXPECT_EQ(content.fields.size(), 15u);
}

// The host's side of the template: views and tables apply from it, a
// project's own table is kept in it, an organiser is an open project.
TEST_F(TemplateUpdateTest, ViewsApplyFromTheTemplateAndNewTablesAreKeptThere) {
  RegisterHost();
  Run();
  // The host is held separately because the test opens a file on it directly, while the template
  // calls go through the wrapper around this same object.
  Ref<MspApplication> host = MakeRef<MspApplication>();
  const Ref<MspTemplateApplication> application =
      MakeRef<MspTemplateApplication>(Ref<Dispatch>(host.Get()), globalTemplate_);
  CallArguments view;
  view.named.emplace_back("Name", Variant::Text("QRXInput1"));
  // No project open: the stand-in's own refusal.
  EXPECT_TRUE(Failed(application->InvokeByName("ViewApply", InvokeKind::Method, view).hr));
  fs::copy_file(SourceTreePath("tests/data/msp_addin/Deck.xml"), folder_.path() / "Deck.xml");
  std::string error;
  ASSERT_TRUE(host->OpenFile(folder_.path() / "Deck.xml", error)) << error;
  // The same request that failed before now succeeds; the open project is the only difference.
  InvokeResult applied = application->InvokeByName("ViewApply", InvokeKind::Method, view);
  ASSERT_TRUE(Succeeded(applied.hr));
  EXPECT_TRUE(applied.value.BoolValue());
  ASSERT_TRUE(application->AppliedTable());
  EXPECT_EQ(application->AppliedTable()->columns.size(), 7u);
  EXPECT_EQ(application->AppliedTable()->columns[3].field, "Duration1");
  // A built-in view takes the sheet back.
  EXPECT_TRUE(CallMember(*application, "ViewApply", InvokeKind::Method, {Variant::Text("Gantt Chart")}).value.BoolValue());
  EXPECT_FALSE(application->AppliedTable());

  CallArguments edit;
  // The new table is written to the template file during this call: the file is read back below
  // without anything being saved or closed first.
  edit.named = {{"Name", Variant::Text("My Risk")}, {"Create", Variant::Bool(true)},
                {"FieldName", Variant::Text("Duration1")}, {"Width", Variant::I4(14)}};
  ASSERT_TRUE(Succeeded(application->InvokeByName("TableEdit", InvokeKind::Method, edit).hr));
  MspTemplate content;
  ASSERT_TRUE(ReadMspTemplateFile(globalTemplate_, content, error)) << error;
  ASSERT_NE(content.FindTable("My Risk"), nullptr);
  EXPECT_EQ(content.FindTable("My Risk")->columns[0].width, 14);
  // Table names are matched without regard to case.
  EXPECT_TRUE(CallMember(*application, "TableApply", InvokeKind::Method, {Variant::Text("my risk")}).value.BoolValue());
  // The Project XML file never carries them.
  CallMember(*application, "FileClose", InvokeKind::Method, {Variant::I4(1)});
  EXPECT_EQ(ReadTemplateTestText(folder_.path() / "Deck.xml").find("QRX"), std::string::npos);
}

}  // namespace
}  // namespace quel
