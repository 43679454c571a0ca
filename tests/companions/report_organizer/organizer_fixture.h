#pragma once
// A program folder of its own for the organizer's tests (its
// "quellarion.ini", "RiskRegister/" with the installed custom reports list
// and a designer that writes down how it was started), a definitions folder
// and a user profile and data folder of the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "companions/common/registry_access.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

inline constexpr const char* kOrganizerKey = "SOFTWARE\\Quellarion Software\\quellarion8x";

class OrganizerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    fs::create_directories(Program() / "RiskRegister");
    fs::create_directories(Program() / "Others");
    fs::create_directories(Definitions());
    fs::create_directories(folder_.path() / "run");
    fs::permissions(folder_.path() / "run", fs::perms::owner_all);
    std::ofstream(Program() / "quellarion.ini") << "[RegPath]\r\nWorkingKey=quellarion8x\r\n";
    std::ofstream(Program() / "RiskRegister" / "CustomReports.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CustomReports><RRReport><MenuName>Other.xrb</MenuName>"
           "<FileLocation>/elsewhere/Other.xrb</FileLocation></RRReport></CustomReports>\n";
    const fs::path designer = Program() / "RiskRegister" / "RegisterReportDesigner";
    std::ofstream(designer) << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"$(dirname \"$0\")/started.txt\"\n";
    fs::permissions(designer, fs::perms::owner_all);
    SetRegValue(RegistryRoot::CurrentUser, std::string(kOrganizerKey) + "\\Network", "Exe_Path", kRegSz,
                Program().string());
  }
  std::filesystem::path Program() const { return folder_.path() / "program"; }
  std::filesystem::path Definitions() const { return folder_.path() / "defs"; }
  std::filesystem::path OrganizerFolder() const { return Program() / "RiskRegister"; }
  void Definition(const std::string& name, const std::string& text = "<Report/>") {
    std::ofstream(Definitions() / name) << text;
  }

  TempDir folder_;
  ScopedConfigHome config_;
  ScopedEnvironmentVariable dataHome_{"XDG_DATA_HOME", (folder_.path() / "data").c_str()};
  // The single-instance lock lies in the run folder: one of the test's own,
  // so tests running side by side do not meet there.
  ScopedEnvironmentVariable runtime_{"XDG_RUNTIME_DIR", (folder_.path() / "run").c_str()};
  ScriptedPrompt prompt_;
};

}  // namespace quel
