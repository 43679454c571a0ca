#pragma once
// A designer over a program folder of its own (holding the shipped field
// catalogue) and a register given as text, with five headless filter grids
// and scripted answers; no window and no running program.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "companions/quelgrid/quel_grid.h"
#include "companions/report_designer/report_designer.h"
#include "core/text/user_locale.h"
#include "platform/file_dialog_system.h"
#include "tests/companions/quelgrid/recording_grid_host.h"
#include "tests/companions/report_designer/designer_test_doubles.h"
#include "tests/companions/report_designer/headless_program.h"
#include "companions/report_designer/designer_program.h"
#include "tests/support/recording_shell.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

class DesignerFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  // The session over the register (the lookup file may be replaced first).
  void OpenSession(const std::string& registerText = SampleRegisterText());
  // The running program with a saved plan "Bridge.plan" of the folder
  // holding the register; the designer's builds reach it.
  void StartProgram(const std::string& registerText = SampleRegisterText());
  // The window-load step with the command line.
  bool LoadDesigner(const std::string& commandLine);
  std::filesystem::path Folder() const { return folder_.path(); }
  std::filesystem::path DefinitionFile(const std::string& name) const { return folder_.path() / "defs" / name; }
  QuelGrid& Grid(int number) { return *grids_[static_cast<std::size_t>(number - 1)]; }
  // Chooses a field in the entry row of grid n, as the user does.
  void ChooseField(int gridNumber, const std::string& fieldText);
  void SetCell(int gridNumber, int row, int col, const std::string& text);

  TempDir folder_;
  ScopedConfigHome config_;
  ScopedEnvironmentVariable dataHome_{"XDG_DATA_HOME", folder_.path().c_str()};
  RecordingShell shell_;
  std::unique_ptr<HeadlessProgram> program_;
  std::unique_ptr<IDesignerProgram> client_;
  ScriptedPrompt prompt_;
  ScriptedDesignerDialogs dialogs_;
  UserLocale locale_;
  DesignerSession session_;
  std::array<RecordingGridHost, 5> hosts_;
  std::array<std::unique_ptr<QuelGrid>, 5> grids_;
  std::unique_ptr<ReportDesigner> designer_;
};

}  // namespace quel
