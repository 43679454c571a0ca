#pragma once
// The program as the register export sees it (a plan holding its stored
// register, the working key, the profile's export path) and one export run
// over it, with the workbook read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "modules/register_export/export_host.h"
#include "modules/register_export/export_run.h"
#include "platform/profile/profile.h"
#include "platform/spreadsheet/excel/excel_application.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/workbook_reader.h"
#include "tests/support/recording_shell.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel::regexport {

inline constexpr std::string_view kWorkingKey = "quellarion8x";

// The program as the export sees it: a plan with its stored register.
class PlanHost final : public ExportHost {
 public:
  std::filesystem::path folder;
  bool hasPlan = true;
  std::string path = "/plans/a.qpl";
  std::string registerText;
  int saves = 0;
  std::vector<bool> waitPointer;

  std::filesystem::path ExePath() override { return folder; }
  bool HasActivePlan() override { return hasPlan; }
  std::string PlanPath() override { return path; }
  // A save gives the plan this file when set (a user who chose one).
  std::string pathAfterSave;
  void SavePlan() override {
    ++saves;
    if (!pathAfterSave.empty()) path = pathAfterSave;
  }
  std::string GetCustomData(std::string_view name) override {
    if (name != "RR2-XML") throw std::runtime_error("unknown data");
    return registerText;
  }
  void SaveCustomData(std::string_view name, std::string_view text) override {
    saved.emplace_back(std::string(name), std::string(text));
  }
  void MouseWaitPointer(bool on) override { waitPointer.push_back(on); }
  std::vector<std::pair<std::string, std::string>> saved;
};

class ExportRunFixture : public ::testing::Test {
 public:
  ExportRunFixture() : factory(shell, UserLocale{}) {
    host.folder = programFolder.path();
    WriteIni("[RegPath]\nWorkingKey=" + std::string(kWorkingKey) + "\n");
    target = files.path() / "Register.xlsx";
    SetExportPath(target.string());
  }
  void WriteIni(const std::string& text) { std::ofstream(programFolder.path() / "quellarion.ini") << text; }
  void SetExportPath(const std::string& path) {
    Profile profile{std::string(kDefaultProfileCompany), std::string(kWorkingKey)};
    profile.WriteProfileString("RiskRegister", "ExcelExportPath", path);
  }
  void Run(SheetWriters writers = StandardSheetWriters()) {
    RegisterExportRun run({host, prompt, factory, view}, std::move(writers));
    run.StartExport();
  }
  std::vector<std::string> ShownTexts() const {
    std::vector<std::string> texts;
    for (const PromptRequest& request : prompt.Shown()) texts.push_back(request.text);
    return texts;
  }
  Workbook ReadBack(const std::filesystem::path& file) {
    Workbook book;
    std::string error;
    EXPECT_TRUE(OpenWorkbook(file, book, error)) << error;
    return book;
  }

  ScopedConfigHome home;
  TempDir programFolder;
  TempDir files;
  std::filesystem::path target;
  PlanHost host;
  ScriptedPrompt prompt;
  RecordingShell shell;
  WorkbookExcelFactory factory;
  HeadlessProgressView view;
};

}  // namespace quel::regexport
