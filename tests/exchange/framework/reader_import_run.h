/*
 * Construction puts a scripted prompt into the test context and registers one reader, whose window
 * factory counts its calls. Import drives a CImport over the file and copies its warnings and
 * progress texts into members, because the run object ends with the call. The plan is not copied:
 * it stays with the test's host, and Task, Resource and Day all reach it through Plan, so they
 * need an import that left a plan there.
 */
#pragma once
// Imports through the driver with one reader registered, as the program
// runs it on a file: the progress windows the reader makes are counted,
// the run's warnings kept, and the plan's tasks and resources looked up by
// ID.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "model/dates/plan_dates.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "platform/widgets/progress_window.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/mpx/mpx_test_support.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"

namespace quel {

using ReaderProgressWindows = std::function<std::unique_ptr<IProgressWindow>()>;
using ReaderRegistration = std::function<void(ImportReaders&, ReaderProgressWindows)>;

class ReaderImportRun {
 public:
  // The factory captures `this`, so it may only be called while this object lives, and a copy of
  // the object would go on counting into the one it was copied from.
  explicit ReaderImportRun(const ReaderRegistration& registerReader) : prompt_(std::make_shared<XerScriptedPrompt>()) {
    test_.Context().SetPrompt(prompt_);
    registerReader(test_.Readers(), [this] {
      ++windowsMade_;
      return std::make_unique<RecordingProgressWindow>();
    });
  }
  int Import(const std::filesystem::path& file) {
    CImport run(test_.Context(), test_.Host(), test_.Readers());
    ImportOptions options;
    options.saveAsTarget = test_.Files() / "imported.plan";
    const int result = run.Import(file, false, options);
    warnings_ = run.GetWarnings();
    // Cleared before the cast, so that a run without a recording window leaves these empty instead
    // of showing the texts of the run before.
    progressTitle_.clear();
    progressTexts_.clear();
    if (const auto* window = dynamic_cast<const RecordingProgressWindow*>(run.GetProgressWindow())) {
      progressTitle_ = window->Title();
      progressTexts_ = window->Texts();
    }
    return result;
  }
  CBrenmoDoc& Plan() { return *test_.Host().plans.at(0); }
  const CTask& Task(const std::string& id) { return TaskById(Plan(), id); }
  // ADD_FAILURE marks the test failed but does not leave it, so an unknown ID still needs
  // something to refer to: the static empty resource.
  const CResource& Resource(const std::string& id) {
    int index = -1;
    if (!Plan().FindResourceIndexById(id, index)) {
      ADD_FAILURE() << "no resource " << id;
      static const CResource none;
      return none;
    }
    return *Plan().GetResource(index);
  }
  int Day(int year, int month, int day) { return Plan().GetDates().OleDateToDate(OleDateTime(year, month, day), false); }
  bool Warned(const std::string& text) const {
    for (const std::string& warning : warnings_)
      if (warning.find(text) != std::string::npos) return true;
    return false;
  }
  std::string AllWarnings() const {
    std::string all;
    for (const std::string& warning : warnings_) all += warning + "\n";
    return all;
  }
  ImportTestContext& Test() { return test_; }
  XerScriptedPrompt& Prompt() { return *prompt_; }
  int WindowsMade() const { return windowsMade_; }
  // The last run's warnings, and the title and texts of its progress window.
  const std::vector<std::string>& Warnings() const { return warnings_; }
  const std::string& ProgressTitle() const { return progressTitle_; }
  const std::vector<std::string>& ProgressTexts() const { return progressTexts_; }

 private:
  ImportTestContext test_;
  std::shared_ptr<XerScriptedPrompt> prompt_;
  // Counts over all imports of this object; unlike the warnings and progress texts, it is not
  // reset by Import.
  int windowsMade_ = 0;
  std::vector<std::string> warnings_;
  std::string progressTitle_;
  std::vector<std::string> progressTexts_;
};

}  // namespace quel
