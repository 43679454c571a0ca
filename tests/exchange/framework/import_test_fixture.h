#pragma once
// What the import tests run on: an application context with a real profile
// in a temporary configuration folder, a scripted prompt, a fixed clock, the
// per-user folders in a temporary runtime folder, and an import host that
// keeps the plans it made and records which it closed.
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "core/app/clock.h"
#include "document/brenmo_doc.h"
#include "document/files/file_dialog_record.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_host.h"
#include "exchange/framework/import_reader_table.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

class FakeImportHost final : public IImportHost, public IFileDialogSystem {
 public:
  explicit FakeImportHost(ApplicationContext& context) : context_(context) {}

  CBrenmoDoc* CreateDocument() override {
    if (refuseDocuments) return nullptr;
    CBrenmoDoc* plan = plans.emplace_back(std::make_unique<CBrenmoDoc>(context_)).get();
    if (onCreate) onCreate(*plan);
    return plan;
  }
  void CloseDocument(CBrenmoDoc& plan) override { closed.push_back(&plan); }
  IFileDialogSystem* GetFileDialogSystem() override { return this; }
  FileDialogFolders* GetRememberedFolders() override { return &folders; }
  void ScrollCurrentTaskIntoView(CBrenmoDoc& plan) override { scrolled.push_back(&plan); }
  void ShowImportWarnings(CBrenmoDoc& plan) override { importLogsShown.push_back(&plan); }

  // The next open dialog chooses the path under the entry; none scripted
  // cancels it.
  void ScriptDialog(std::string path, int entry) { answers_.push_back({path, entry}); }
  FileDialogAnswer Run(const FileDialogRequest& request) override {
    requests.push_back(request);
    FileDialogAnswer answer;
    if (answers_.empty()) return answer;
    answer.accepted = true;
    answer.paths.push_back(answers_.front().first);
    answer.filterIndex = answers_.front().second;
    answers_.pop_front();
    return answer;
  }

  std::vector<std::unique_ptr<CBrenmoDoc>> plans;
  std::vector<CBrenmoDoc*> closed;
  std::vector<CBrenmoDoc*> scrolled;
  std::vector<CBrenmoDoc*> importLogsShown;
  std::vector<FileDialogRequest> requests;
  FileDialogFolders folders;
  bool refuseDocuments = false;
  // Run on each new plan, as the program gives it its windows.
  std::function<void(CBrenmoDoc&)> onCreate;

 private:
  ApplicationContext& context_;
  std::deque<std::pair<std::string, int>> answers_;
};

class ImportTestContext {
 public:
  ImportTestContext()
      : runtime_("XDG_RUNTIME_DIR", runtimeDir_.path().c_str()),
        prompt_(std::make_shared<ScriptedPrompt>()),
        clock_(std::make_shared<FixedClock>(std::chrono::system_clock::time_point(std::chrono::hours(24 * 19800)))),
        profile_(std::make_shared<Profile>(std::string(kDefaultProfileCompany), "import-tests")),
        host_(context_) {
    context_.SetPrompt(prompt_);
    context_.SetClock(clock_);
    context_.SetProfile(profile_);
  }

  ApplicationContext& Context() { return context_; }
  Profile& GetProfile() { return *profile_; }
  ScriptedPrompt& Prompt() { return *prompt_; }
  FixedClock& Clock() { return *clock_; }
  FakeImportHost& Host() { return host_; }
  ImportReaders& Readers() { return readers_; }
  // A folder for the test's own files.
  const std::filesystem::path& Files() const { return files_.path(); }
  void Advance(std::chrono::seconds seconds) { clock_->Set(clock_->Now() + seconds); }

  // A file of the test's folder with the given name and content.
  std::filesystem::path WriteFile(const std::string& name, const std::string& content = "x");

  std::unique_ptr<CBrenmoDoc> MakeNewPlan() {
    auto plan = std::make_unique<CBrenmoDoc>(context_);
    plan->OnNewDocument();
    return plan;
  }

 private:
  ScopedConfigHome home_;
  TempDir runtimeDir_;
  ScopedEnvironmentVariable runtime_;
  TempDir files_;
  ApplicationContext context_;
  std::shared_ptr<ScriptedPrompt> prompt_;
  std::shared_ptr<FixedClock> clock_;
  std::shared_ptr<Profile> profile_;
  FakeImportHost host_;
  ImportReaders readers_;
};

// The whole file; empty when it cannot be read.
std::string ReadImportTestFile(const std::filesystem::path& file);

// Appends a copy of the plan's default task with the ID; its index.
int AppendImportTestTask(CBrenmoDoc& plan, const std::string& id, std::int32_t type = kTaskNormal);

}  // namespace quel
