// The loader started as the register window starts it, with the workbook's
// path as its one argument, against the real program serving automation
// over its socket with a plan open: what it stores, what it says (offscreen
// its messages go to its error stream), and a program that is not running.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <fstream>
#include <sstream>
#include <thread>

#include "companions/arm_risk_loader/arm_risk_loader.h"
#include "companions/arm_risk_loader/loader_messages.h"
#include "companions/arm_risk_loader/loader_program.h"
#include "modules/common/register_progress.h"
#include "tests/support/scripted_prompt.h"
#include "companions/common/program_connection.h"
#include "core/app/shell_port.h"
#include "platform/automation/dispatch.h"
#include "tests/support/program_folder.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

extern char** environ;

namespace quel::armloader {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the program with the arguments, its error stream into the file;
// its exit code, or -1 when it did not end within the limit.
int RunWithErrorsTo(const std::string& program, const std::vector<std::string>& arguments, const fs::path& errors) {
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  for (int tries = 0; tries < 600; ++tries) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return -1;
}

class LoaderProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    ::chmod(runtime_.path().c_str(), 0700);
    fs::copy_file(BuildProgramFolder() / "Samples" / "Building Plan.plan", files_.path() / "Building Plan.plan");
  }
  void TearDown() override {
    plan_ = Ref<Dispatch>();
    application_ = Ref<Dispatch>();
    StopProgram();
  }
  void StartProgram() {
    std::string program = QUEL_PROGRAM_PATH;
    std::string argument = "-Automation";
    std::vector<char*> argv{program.data(), argument.data(), nullptr};
    ASSERT_EQ(::posix_spawn(&programPid_, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    for (int tries = 0; tries < 300 && !application_; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (Failed(GetRunningApplication(application_, std::chrono::seconds(10)))) application_ = Ref<Dispatch>();
    }
    ASSERT_TRUE(application_) << "the program did not serve automation";
    const Ref<Dispatch> plans(CallMember(*application_, "Plans", InvokeKind::PropertyGet).value.ObjectValue());
    ASSERT_TRUE(plans);
    plan_ = Ref<Dispatch>(CallMember(*plans, "OpenPlan", InvokeKind::Method,
                                     {Variant::Text((files_.path() / "Building Plan.plan").string())})
                              .value.ObjectValue());
    ASSERT_TRUE(plan_);
  }
  void StopProgram() {
    // Started for this test only (a window of it may still be open).
    if (programPid_ <= 0) return;
    ::kill(programPid_, SIGKILL);
    ::waitpid(programPid_, nullptr, 0);
    programPid_ = 0;
  }
  std::string RR2() {
    return CallMember(*plan_, "GetCustomData", InvokeKind::Method, {Variant::Text("RR2")}).value.TextValue();
  }
  int Load(const fs::path& workbook) { return RunWithErrorsTo(QUEL_LOADER_PATH, {workbook.string()}, errors_); }
  std::string Errors() { return ReadText(errors_); }

  ScopedConfigHome config_;
  TempDir runtime_;
  TempDir data_;
  TempDir home_;
  TempDir files_;
  ScopedEnvironmentVariable runtimeVariable_{"XDG_RUNTIME_DIR", runtime_.path().c_str()};
  ScopedEnvironmentVariable dataVariable_{"XDG_DATA_HOME", data_.path().c_str()};
  ScopedEnvironmentVariable homeVariable_{"HOME", home_.path().c_str()};
  ScopedEnvironmentVariable platformVariable_{"QT_QPA_PLATFORM", "offscreen"};
  fs::path errors_ = files_.path() / "errors.txt";
  pid_t programPid_ = 0;
  Ref<Dispatch> application_;
  Ref<Dispatch> plan_;
};

TEST_F(LoaderProcess, LoadsARegisterWorkbookIntoTheRunningProgramsPlan) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  // A path with spaces is one path.
  const fs::path workbook = files_.path() / "risk register 2024.xlsx";
  fs::copy_file(SourceTreePath("tests/data/register_import/version22.xlsx"), workbook);
  EXPECT_EQ(Load(workbook), 0);
  EXPECT_EQ(Errors(), "");
  EXPECT_EQ(RR2(), ReadText(SourceTreePath("tests/data/arm_risk_loader/register_workbook.rr2")));
}

TEST_F(LoaderProcess, AnExportWithConflictingProbabilitiesIsStoredAndTheConflictsSaid) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const fs::path workbook = files_.path() / "conflicts.xls";
  fs::copy_file(SourceTreePath("tests/data/arm_risk_loader/arm_conflicts.xls"), workbook);
  EXPECT_EQ(Load(workbook), 0);
  EXPECT_NE(Errors().find("ArmRiskLoader: The following risks are mapped to more than one activity"), std::string::npos)
      << Errors();
  EXPECT_NE(Errors().find("Risk ID \"R1\""), std::string::npos);
  EXPECT_NE(RR2().find("[S1Impacts]"), std::string::npos);
}

TEST_F(LoaderProcess, AnExportIsStoredAndTheRegisterWindowAskedFor) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  EXPECT_EQ(Load(SourceTreePath("tests/data/arm_risk_loader/arm_export.xls")), 0);
  EXPECT_EQ(Errors(), "");
  // The program's register window is open over the stored register: the
  // program refuses its clients while it shows.
  InvokeResult refused;
  for (int tries = 0; tries < 100; ++tries) {
    refused = CallMember(*plan_, "GetCustomData", InvokeKind::Method, {Variant::Text("RR2")});
    if (Failed(refused.hr)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->description, "Error - The application cannot be accessed while a modal form is showing.");
}

TEST_F(LoaderProcess, WithoutARunningProgramItSaysSo) {
  EXPECT_EQ(Load(SourceTreePath("tests/data/arm_risk_loader/arm_export.xlsx")), 1);
  EXPECT_EQ(Errors(), "ArmRiskLoader: Quellarion is not running. Start it, open the plan and load the risks again.\n");
}

// A factory whose spreadsheet application comes only after the program has
// ended: the program is gone in the middle of the load.
class EndingProgramFactory final : public ExcelFactory {
 public:
  explicit EndingProgramFactory(std::function<void()> endProgram) : endProgram_(std::move(endProgram)) {}
  std::unique_ptr<ExcelApplication> CreateExcelApplication() override {
    endProgram_();
    return std::make_unique<ExcelApplication>(shell_, UserLocale{});
  }

 private:
  std::function<void()> endProgram_;
  HeadlessShell shell_;
};

TEST_F(LoaderProcess, AProgramThatEndsDuringTheLoadIsToldAsTheConnectionsFailure) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  LoaderProgram program(application_);
  ScriptedPrompt prompt;
  EndingProgramFactory excel([this] { StopProgram(); });
  HeadlessRegisterProgressView view;
  ArmRiskLoader loader({program, prompt, excel, view, {}, UserLocale{}, fs::path(QUEL_LOADER_PATH).parent_path()});
  loader.Start(SourceTreePath("tests/data/arm_risk_loader/arm_export.xlsx").string());
  ASSERT_EQ(prompt.Shown().size(), 1u);
  const std::string& text = prompt.Shown()[0].text;
  EXPECT_EQ(text.substr(0, 69), "An error occured Loading ARM Risks and so the operation is cancelled\n");
  EXPECT_GT(text.size(), 69u);
  EXPECT_EQ(program.PlanTextWrites(), 0);
  plan_ = Ref<Dispatch>();
  application_ = Ref<Dispatch>();
}

// The register window's command runs in the program, and the answer comes
// once it has run: the register window is open (the program refuses its
// clients) the moment the call returns.
TEST_F(LoaderProcess, TheMainWindowCommandIsAnsweredOnceTheProgramHasRunIt) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  LoaderProgram program(application_);
  EXPECT_THROW(program.SendMainWindowCommand(1), LoaderCallError) << "the program has no command 1";
  program.SendMainWindowCommand(kOpenRiskRegisterCommand);
  const InvokeResult refused = CallMember(*plan_, "GetCustomData", InvokeKind::Method, {Variant::Text("RR2")});
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->description, "Error - The application cannot be accessed while a modal form is showing.");

  // A program that is gone is the connection's error, at once.
  StopProgram();
  const auto start = std::chrono::steady_clock::now();
  std::string said;
  try {
    program.SendMainWindowCommand(kOpenRiskRegisterCommand);
  } catch (const LoaderCallError& error) {
    said = error.what();
  }
  EXPECT_EQ(said.rfind("RunCommand: ", 0), 0u) << said;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  plan_ = Ref<Dispatch>();
  application_ = Ref<Dispatch>();
}

}  // namespace
}  // namespace quel::armloader
