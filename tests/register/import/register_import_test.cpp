// File > Import Risk Register...: the question and the file prompt, register
// documents, older text registers and the two spreadsheet forms.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/text/ini_text.h"
#include "model/plan_texts.h"
#include "platform/profile/profile.h"
#include "register/import/register_import.h"
#include "register/string_ids.h"
#include "tests/register/commands/register_command_fixture.h"
#include "tests/support/recording_shell.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Runs the import command against scripted prompts and a recording host, window and shell, then
// checks the risks, the plan's stored texts and what was started. The command asks for
// confirmation, then for a file; the extension and filter entry choose the reader. A register
// document is read into the open window, while an older text is stored in the plan and the window
// closes to be opened again. Workbooks are handed to an outside module or loader, with the path
// left in the profile. Tests therefore choose the file before calling Import.
constexpr int kImportCommand = 33589;
constexpr const char* kNotRegisterText =
    "The file you have opened is not a risk register file.  Please select another file.";

// Binary mode keeps the line ends exactly as given, which the older text tests depend on. The
// temporary stream closes at the end of the statement, so the file is complete before it is
// imported.
void WriteImportFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Wraps the body in the root element the import accepts, with both its prefix and its namespace.
std::string RegisterDocument(const std::string& body) {
  return "<?xml version=\"1.0\"?><qlrr:Quellarion xmlns:qlrr=\"urn:quellarion:riskregister\">" + body +
         "</qlrr:Quellarion>";
}

class RegisterImportTest : public RegisterCommandTest {
 protected:
  RegisterImportTest() {
    // Both are set on the plan's context before a test opens a register. The shell member already
    // exists here, since member initialisers run before the constructor body.
    plan_.Context().m_strProgramFolder = program_.path();
    plan_.Context().SetShell(shell_);
  }
  // The register with one risk of its own, the file chosen under the entry.
  std::unique_ptr<CRiskRegisterDlg> OpenWithRisk() {
    auto dlg = OpenCommandRegister();
    dlg->AddRisk("R1").Title = "Own";
    // Adding a risk may mark the register as changed. Clearing the flag lets a test see whether
    // the import sets it.
    dlg->SetModified(false);
    return dlg;
  }
  void ChooseFile(const std::filesystem::path& file, int filterIndex) {
    host_.importFile.path = file.string();
    // The extension is passed without its dot. A name without one needs the separate case, because
    // substr(1) throws on an empty string.
    host_.importFile.extension = file.has_extension() ? file.extension().string().substr(1) : "";
    host_.importFile.fileName = file.filename().string();
    host_.importFile.filterIndex = filterIndex;
    // Without a call to ChooseFile the host answers the file prompt as cancelled.
    host_.importFile.accepted = 1;
  }
  // Answers Yes to the question and runs the command.
  void Import(CRiskRegisterDlg& dlg) {
    prompt_->Script(PromptResult::Yes);
    dlg.OnCommand(kImportCommand);
  }
  std::vector<std::string> RiskIds(const CRiskRegisterDlg& dlg) const {
    std::vector<std::string> ids;
    for (const auto& risk : dlg.m_listRisks) ids.push_back(risk->ID);
    return ids;
  }

  // Two folders keep the program's own files, where the loader is looked for, apart from the files
  // to import.
  TempDir program_;
  TempDir files_;
  std::shared_ptr<RecordingShell> shell_ = std::make_shared<RecordingShell>();
};

// Case does not matter in the extension. Documents and texts are recognised under the entries
// tried here, but a workbook needs entry 2 or 4, which also tells the two spreadsheet forms apart:
// "xls" gives no reader under entries 1 and 3.
TEST(RegisterImportKindTest, ExtensionAndFilterEntryChooseTheReader) {
  struct Case {
    const char* extension;
    int filter;
    RegisterImportKind kind;
  };
  const Case cases[] = {
      {"rrx", 1, RegisterImportKind::Document},      {"XML", 3, RegisterImportKind::Document},
      {"Txt", 1, RegisterImportKind::OlderText},     {"xls", 2, RegisterImportKind::Spreadsheet},
      {"XLS", 4, RegisterImportKind::ArmSpreadsheet}, {"xls", 1, RegisterImportKind::None},
      {"xls", 3, RegisterImportKind::None},           {"doc", 1, RegisterImportKind::None},
      {"", 1, RegisterImportKind::None},             {"xlsx", 2, RegisterImportKind::Spreadsheet},
      {"XLSX", 4, RegisterImportKind::ArmSpreadsheet}, {"xlsx", 1, RegisterImportKind::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClassifyRegisterImport(c.extension, c.filter), c.kind) << c.extension << " " << c.filter;
}

TEST_F(RegisterImportTest, NoOrACancelledPromptChangesNothing) {
  auto dlg = OpenWithRisk();
  prompt_->Script(PromptResult::No);
  dlg->OnCommand(kImportCommand);
  // After No, the command stops before the file prompt.
  EXPECT_EQ(host_.importPrompts, 0);
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_EQ(prompt_->Messages()[0].text,
            "This will replace any existing data in the Risk Register.\n\nAre you sure you want to continue?");
  // This time the question is answered Yes, but no file was chosen, so the prompt appears once and
  // is cancelled. The register stays unmodified and the window open.
  Import(*dlg);
  EXPECT_EQ(host_.importPrompts, 1);
  EXPECT_FALSE(dlg->IsModified());
  EXPECT_EQ(RiskIds(*dlg), std::vector<std::string>{"R1"});
  EXPECT_TRUE(window_.ends.empty());
}

// The root must carry the expected prefix as well as the namespace: "x:Quellarion" bound to the
// same namespace is refused. A proper root without a register inside gives no message, yet leaves
// the risks alone too. In each case the register ends up marked as modified.
TEST_F(RegisterImportTest, FilesThatAreNoRegisterDocumentLeaveTheRisks) {
  struct Case {
    const char* name;
    const char* text;
    bool refused;
  };
  const Case cases[] = {
      {"plain.rrx", "just some words", true},
      {"other.xml", "<?xml version=\"1.0\"?><Quellarion><RiskRegister/></Quellarion>", true},
      {"prefix.rrx", "<?xml version=\"1.0\"?><x:Quellarion xmlns:x=\"urn:quellarion:riskregister\"><RiskRegister/></x:Quellarion>", true},
      {"empty.rrx", "", true},
      {"noregister.rrx", "<?xml version=\"1.0\"?><qlrr:Quellarion xmlns:qlrr=\"urn:quellarion:riskregister\"/>", false},
  };
  for (const Case& c : cases) {
    auto dlg = OpenWithRisk();
    // The prompt recorder is shared by the passes, so messages are counted from here: one for the
    // question and a second for a refusal.
    const std::size_t before = prompt_->Messages().size();
    WriteImportFile(files_.path() / c.name, c.text);
    ChooseFile(files_.path() / c.name, 1);
    Import(*dlg);
    const std::vector<std::string> texts = MessageTexts();
    ASSERT_EQ(texts.size(), before + (c.refused ? 2 : 1)) << c.name;
    if (c.refused) {
      EXPECT_EQ(texts.back(), kNotRegisterText) << c.name;
    }
    EXPECT_EQ(RiskIds(*dlg), std::vector<std::string>{"R1"}) << c.name;
    EXPECT_TRUE(dlg->IsModified()) << c.name;
  }
}

TEST_F(RegisterImportTest, ADocumentReplacesTheRisksAndOnlyTheSectionsItHas) {
  // A register of another plan, exported with its options.
  std::filesystem::path full = files_.path() / "Other.XML";
  {
    // The other plan and its register end with this block, so the file is all that links them to
    // the import below.
    RegisterTestPlan other;
    CRiskRegisterDlg source(&other.Doc(), false);
    source.AddRisk("A1").Title = "Flood";
    source.AddRisk("A2").Title = "Fire";
    source.m_Options.IncludeRisksWithScoreNum = 3;
    ASSERT_TRUE(source.BuildRegisterXml(full, nullptr));
  }
  WriteImportFile(files_.path() / "risks.rrx",
                  RegisterDocument("<RiskRegister><Risks><Risk><ID>B7</ID><Title>Storm</Title></Risk></Risks></RiskRegister>"));

  auto dlg = OpenWithRisk();
  // The first file has risks but no options, so the 7 must survive it. The second was exported
  // with options and brings its 3.
  dlg->m_Options.IncludeRisksWithScoreNum = 7;
  ChooseFile(files_.path() / "risks.rrx", 1);
  Import(*dlg);
  EXPECT_EQ(RiskIds(*dlg), std::vector<std::string>{"B7"});
  EXPECT_EQ(dlg->m_Options.IncludeRisksWithScoreNum, 7);

  // The upper-case extension of this file is accepted as well.
  ChooseFile(full, 1);
  Import(*dlg);
  EXPECT_EQ(RiskIds(*dlg), (std::vector<std::string>{"A1", "A2"}));
  EXPECT_EQ(dlg->m_listRisks[1]->Title, "Fire");
  EXPECT_EQ(dlg->m_Options.IncludeRisksWithScoreNum, 3);
  EXPECT_TRUE(dlg->IsModified());
  EXPECT_TRUE(window_.ends.empty());
  EXPECT_EQ(window_.pages.back(), kRegisterQualitativePage);
  // One question for each import and no error message.
  EXPECT_EQ(prompt_->Messages().size(), 2u);

  // Saved, the imported register is the plan's.
  ASSERT_TRUE(dlg->SaveRegister());
  EXPECT_NE(PlanText(kRiskRegisterPlanData).find("<Title>Fire</Title>"), std::string::npos);
}

// The file mixes bare line feeds with full line ends and has no final one. The stored text has a
// carriage return and line feed after every line, including the last.
TEST_F(RegisterImportTest, AnOlderTextRegisterIsStoredAndTheWindowOpensAgain) {
  WriteImportFile(files_.path() / "old.txt", "[Details]\nTitle=Risk Register\r\nVersion=2.3\n[QualitativeRisks]\n1=x");
  auto dlg = OpenWithRisk();
  ChooseFile(files_.path() / "old.txt", 3);
  Import(*dlg);
  EXPECT_EQ(PlanText(kRegisterOlderData),
            "[Details]\r\nTitle=Risk Register\r\nVersion=2.3\r\n[QualitativeRisks]\r\n1=x\r\n");
  // The risks are dropped and the window ends as cancelled with the reopen flag set, so the stored
  // text is read by a new opening rather than by this window.
  EXPECT_TRUE(dlg->m_listRisks.empty());
  EXPECT_TRUE(dlg->m_bReopen);
  EXPECT_EQ(window_.ends, std::vector<int>{kRegisterEndCancel});
  // Nothing was saved over the stored text.
  EXPECT_TRUE(PlanText(kRiskRegisterPlanData).empty());

  // The register opened again reads the stored text, whose version is not
  // this program's.
  const std::size_t before = prompt_->Messages().size();
  RecordingRegisterWindow again;
  CRiskRegisterDlg reopened(&Doc(), false);
  reopened.SetWindow(&again);
  // Opening fails on version 2.3, with a message; the next test uses 2.2, which opens.
  EXPECT_FALSE(reopened.OnInitDialog());
  ASSERT_EQ(prompt_->Messages().size(), before + 1);
  EXPECT_EQ(prompt_->Messages().back().text.rfind("The Risk Register contains data from an earlier beta", 0), 0u);
}

// Byte FC is ü and byte 80 is the euro sign in code page 1252; in UTF-8 they take two and three
// bytes. Both files must lead to the same stored text and the same owner, after reading it and
// again after a save and a second opening.
TEST_F(RegisterImportTest, AnOlderTextInTheWesternCodePageIsStoredAsUtf8AndSurvivesTheFirstSave) {
  struct Case {
    const char* name;
    std::string owner;
  };
  // The older program wrote its texts in code page 1252; a text already in
  // UTF-8 stays as it is.
  const Case cases[] = {{"CodePage1252", "M\xfcller \x80"}, {"Utf8", "M\xc3\xbcller \xe2\x82\xac"}};
  for (const Case& c : cases) {
    const std::filesystem::path file = files_.path() / (std::string(c.name) + ".txt");
    WriteImportFile(file, "[Details]\r\nTitle=Risk Register\r\nVersion=2.2\r\n[QualitativeRisks]\r\n1=R1\tT\tFlood"
                          "\tM\tM\tM\tM\t99\tM\tM\tM\tM\t99\t\t\t\t\t" + c.owner + "\r\n");
    auto dlg = OpenWithRisk();
    ChooseFile(file, 3);
    Import(*dlg);
    EXPECT_NE(PlanText(kRegisterOlderData).find("\tM\xc3\xbcller \xe2\x82\xac\r\n"), std::string::npos) << c.name;
    SkipLoadOptions();
    auto reopened = OpenRegister();
    ASSERT_EQ(reopened->m_listRisks.size(), 1u) << c.name;
    EXPECT_EQ(reopened->m_listRisks[0]->Owner, "M\xc3\xbcller \xe2\x82\xac") << c.name;
    ASSERT_TRUE(reopened->SaveRegister()) << c.name;
    auto again = OpenRegister();
    ASSERT_EQ(again->m_listRisks.size(), 1u) << c.name;
    EXPECT_EQ(again->m_listRisks[0]->Owner, "M\xc3\xbcller \xe2\x82\xac") << c.name;
    // The save leaves a register document and the older text moved aside. Both are emptied so that
    // the second case does not find the first one's data.
    Doc().GetPlanTexts().SetPlanData(kRiskRegisterPlanData, "");
    Doc().GetPlanTexts().SetPlanData(kRegisterOldData, "");
  }
}

// The title is compared with its case and has to stand under [Details]. Such a text is passed over
// without a message, while a file that cannot be opened gives one. The plan keeps no older text,
// but the register is still marked as modified.
TEST_F(RegisterImportTest, TextsOfAnotherTitleOrUnreadableFilesAreIgnored) {
  struct Case {
    const char* name;
    const char* text;  // null: no file of that name
    bool notOpened;
  };
  const Case cases[] = {
      {"case.txt", "[Details]\r\nTitle=risk register\r\n", false},
      {"none.txt", "[Other]\r\nTitle=Risk Register\r\n", false},
      {"missing.txt", nullptr, true},
  };
  for (const Case& c : cases) {
    auto dlg = OpenWithRisk();
    if (c.text != nullptr) WriteImportFile(files_.path() / c.name, c.text);
    ChooseFile(files_.path() / c.name, 3);
    Import(*dlg);
    // Compares two truths: the last message is the error exactly when the file was missing.
    EXPECT_EQ(MessageTexts().back() == "Error, file was not opened", c.notOpened) << c.name;
    EXPECT_TRUE(PlanText(kRegisterOlderData).empty()) << c.name;
    EXPECT_EQ(RiskIds(*dlg), std::vector<std::string>{"R1"}) << c.name;
    EXPECT_TRUE(dlg->IsModified()) << c.name;
    EXPECT_FALSE(dlg->m_bReopen) << c.name;
  }
}

TEST_F(RegisterImportTest, AWorkbookGoesToTheImportModuleThroughTheProfile) {
  const std::filesystem::path book = files_.path() / "risks.xls";
  // The pass without the module comes first, because a class added to the host stays there for the
  // next pass.
  for (const bool installed : {false, true}) {
    if (installed) host_.modules.classes["RegisterImport.clsRegisterImport"] = {};
    window_.ends.clear();
    auto dlg = OpenWithRisk();
    ChooseFile(book, 2);
    Import(*dlg);
    EXPECT_EQ(window_.ends, std::vector<int>{kRegisterEndCancel}) << installed;
    // The path is written to the profile whether or not the module can be started.
    EXPECT_EQ(TheProfile().GetProfileString("RiskRegister", "ExcelImportPath", ""), book.string());
    ASSERT_FALSE(host_.modules.calls.empty());
    EXPECT_EQ(host_.modules.calls.back().method, "Launch");
    // The switch was on during the module's call and must be off again afterwards, also when the
    // call failed.
    EXPECT_TRUE(host_.modules.calls.back().modalSwitch);
    EXPECT_FALSE(host_.modalSwitch);
    // The window closes in both passes, but asks to be opened again only if the module ran.
    EXPECT_EQ(dlg->m_bReopen, installed);
    // rfind with position 0 tests whether the message starts with this text, which is expected
    // only without the module.
    EXPECT_EQ(MessageTexts().back().rfind("Error:\nCode = 80040154", 0) == 0, !installed);
  }
}

TEST_F(RegisterImportTest, TheOtherWorkbookFormStartsItsLoaderWithoutWaiting) {
  const std::filesystem::path book = files_.path() / "arm.xls";
  for (const bool installed : {false, true}) {
    if (installed) {
      std::filesystem::create_directories(program_.path() / "RiskRegister");
      // An empty file is enough: the loader only has to exist, and the recording shell notes the
      // start without running anything.
      WriteImportFile(program_.path() / "RiskRegister/ArmRiskLoader", "");
    }
    // Both passes share one shell, so the starts of the previous pass are cleared.
    shell_->started.clear();
    auto dlg = OpenWithRisk();
    ChooseFile(book, 4);
    Import(*dlg);
    EXPECT_EQ(TheProfile().GetProfileString("RiskRegister", "ExcelImportPath", ""), book.string());
    // The window is not asked to reopen, whether or not the loader was there to start.
    EXPECT_FALSE(dlg->m_bReopen);
    ASSERT_EQ(shell_->started.size(), installed ? 1u : 0u);
    if (installed) {
      EXPECT_EQ(shell_->started[0].target, program_.path() / "RiskRegister/ArmRiskLoader");
      EXPECT_EQ(shell_->started[0].argument, book.string());
    }
  }
  // This form must not go through the import module at all.
  EXPECT_TRUE(host_.modules.calls.empty());
}

TEST_F(RegisterImportTest, TheLoadOptionsImportRunsTheCommandWithoutAskingAgain) {
  TheProfile().WriteProfileInt("RiskRegister", "ShowLoadOptionsDlg", 1);
  // Scripted before the register is made, because the constructor already asks for the load
  // choice.
  prompt_->ScriptChoice({1}, {false});
  auto dlg = std::make_unique<CRiskRegisterDlg>(&Doc(), false);
  ASSERT_EQ(dlg->m_nLoadChoice, kRegisterLoadImport);
  // OnInitDialog runs the import itself, so the window, the host, the file and the answer all have
  // to be in place before it is called.
  dlg->SetWindow(&window_);
  dlg->SetCommandHost(&host_);
  WriteImportFile(files_.path() / "risks.rrx",
                  RegisterDocument("<RiskRegister><Risks><Risk><ID>B7</ID></Risk></Risks></RiskRegister>"));
  ChooseFile(files_.path() / "risks.rrx", 1);
  prompt_->Script(PromptResult::Yes);
  EXPECT_TRUE(dlg->OnInitDialog());
  EXPECT_EQ(host_.importPrompts, 1);
  EXPECT_EQ(RiskIds(*dlg), std::vector<std::string>{"B7"});
  // The profile still says to show the load options, so choosing the import there does not switch
  // them off.
  EXPECT_EQ(TheProfile().GetProfileInt("RiskRegister", "ShowLoadOptionsDlg", -1), 1);
}

}  // namespace
}  // namespace quel
