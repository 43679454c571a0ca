// The companions' INI reader: the user's copy before the installed one,
// writes to the user's copy only, the 254-character cut and the working key.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "companions/common/companion_ini.h"
#include "platform/files/atomic_file.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Writes INI files into a temporary program folder and checks what the companions read from them,
// with a scoped config home holding the user's copy. A read takes the user's value if there is
// one, then the installed one, then the default given; writes go to the user's copy. GetRegPath
// builds on this lookup and warns through the prompt when it finds no working key. This helper
// replaces the file's whole text, so a case can call it again to change the setup.
void WriteCompanionIniText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string ReadCompanionIniText(const fs::path& file) {
  std::string text, error;
  ReadWholeFile(file, text, error);
  return text;
}

TEST(CompanionIni, ValueLengthsAndEmptyValues) {
  ScopedConfigHome home;
  TempDir program;
  const fs::path ini = program.path() / "quellarion.ini";
  // 254 characters is the longest value returned whole; the one of 300 loses its last 46.
  const std::string exact(254, 'a');
  const std::string longer(300, 'b');
  WriteCompanionIniText(ini, "[S]\r\nExact=" + exact + "\r\nLong=" + longer + "\r\nEmpty=\r\n");
  EXPECT_EQ(ReadIni("S", "Exact", ini, "d"), exact);
  EXPECT_EQ(ReadIni("S", "Long", ini, "d"), longer.substr(0, 254));
  // A key that is present but empty counts as missing, so the default is returned.
  EXPECT_EQ(ReadIni("S", "Empty", ini, "d"), "d");
  EXPECT_EQ(ReadIni("S", "Missing", ini, "d"), "d");
  EXPECT_EQ(ReadIni("s", "exact", ini, "d"), exact);
  EXPECT_EQ(ReadIni("S", "Exact", program.path() / "none.ini", "d"), "d");
}

TEST(CompanionIni, ReadsTheUserCopyFirstAndWritesOnlyIt) {
  ScopedConfigHome home;
  TempDir program;
  // The capital Q is deliberate: the file on disk is written in lower case, and the read must find
  // it all the same.
  const fs::path installed = program.path() / "Quellarion.ini";
  WriteCompanionIniText(program.path() / "quellarion.ini", "[RegPath]\nWorkingKey=installed\n[Other]\nKeep=1\n");
  EXPECT_EQ(ReadIni("RegPath", "WorkingKey", installed, ""), "installed");
  EXPECT_TRUE(WriteIni("RegPath", "WorkingKey", "mine", installed));
  EXPECT_EQ(ReadIni("RegPath", "WorkingKey", installed, ""), "mine");
  // Keep was not part of the write, so it must stay readable once a user's copy exists.
  EXPECT_EQ(ReadIni("Other", "Keep", installed, ""), "1");
  EXPECT_EQ(ReadCompanionIniText(program.path() / "quellarion.ini"), "[RegPath]\nWorkingKey=installed\n[Other]\nKeep=1\n");
  EXPECT_EQ(UserIniCopy(installed), home.path() / "Quellarion Software" / "quellarion.ini");
  EXPECT_NE(ReadCompanionIniText(UserIniCopy(installed)).find("WorkingKey=mine"), std::string::npos);
}

TEST(CompanionIni, RegPathFromTheWorkingKeyOrAWarning) {
  ScopedConfigHome home;
  TempDir program;
  ScriptedPrompt prompt;
  // The folder has no INI file at all, which gives an empty path and one warning.
  EXPECT_EQ(GetRegPath(program.path(), prompt), "");
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text, "No working key in 'Quellarion.ini' file.");
  EXPECT_EQ(prompt.Shown()[0].icon, PromptIcon::Warning);

  // An empty working key is treated like a missing one, and warns again.
  WriteCompanionIniText(program.path() / "quellarion.ini", "[RegPath]\nWorkingKey=\n");
  EXPECT_EQ(GetRegPath(program.path(), prompt), "");
  EXPECT_EQ(prompt.Shown().size(), 2u);

  WriteCompanionIniText(program.path() / "quellarion.ini", "[regpath]\nworkingkey=quellarion8x\n");
  EXPECT_EQ(GetRegPath(program.path(), prompt), "SOFTWARE\\Quellarion Software\\quellarion8x");
  // Still 2: the successful call added no warning.
  EXPECT_EQ(prompt.Shown().size(), 2u);
}

TEST(CompanionIni, CompanionsInTheRegisterFolderUseTheFolderAbove) {
  EXPECT_EQ(CompanionProgramFolder("/opt/q/RiskRegister"), fs::path("/opt/q"));
  // The folder name is matched in any case and with a trailing slash; a path without it is
  // returned unchanged.
  EXPECT_EQ(CompanionProgramFolder("/opt/q/riskregister/"), fs::path("/opt/q"));
  EXPECT_EQ(CompanionProgramFolder("/opt/q"), fs::path("/opt/q"));
}

TEST(CompanionIni, TheBuiltProgramFolderNamesTheProgramsKey) {
  ScopedConfigHome home;
  ScriptedPrompt prompt;
  // Both starting folders must lead to the same INI file. The scoped config home matters here,
  // since a user's own copy would be read before the built one.
  for (const fs::path& folder : {BuildProgramFolder(), BuildProgramFolder() / "RiskRegister"}) {
    EXPECT_EQ(GetRegPath(CompanionProgramFolder(folder), prompt), "SOFTWARE\\Quellarion Software\\quellarion8x");
  }
  EXPECT_TRUE(prompt.Shown().empty());
}

}  // namespace
}  // namespace quel
