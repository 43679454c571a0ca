#pragma once
// Runs an older-planner import the way the import command does, with a
// scripted prompt, and looks at the plan it made.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/olderplanner/mallor_import.h"
#include "model/dates/plan_dates.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "platform/widgets/progress_window.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"

namespace quel {

class MallorImportRun {
 public:
  MallorImportRun() : prompt_(std::make_shared<XerScriptedPrompt>()) {
    test_.Context().SetPrompt(prompt_);
    // Choices remembered by an earlier test would change what this one asks.
    test_.GetProfile().DeleteSection("Mallor");
    RegisterMallorReader(test_.Readers(), [this] {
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
    return result;
  }
  CBrenmoDoc& Plan() { return *test_.Host().plans.at(0); }
  const CTask& Task(const std::string& id) {
    int index = -1;
    if (!Plan().FindTaskIndexById(id, index)) {
      ADD_FAILURE() << "no task " << id;
      static const CTask none;
      return none;
    }
    return *Plan().GetTask(index);
  }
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
  std::filesystem::path Folder() { return test_.Files(); }
  XerScriptedPrompt& Prompt() { return *prompt_; }
  Profile& UserProfile() { return test_.GetProfile(); }
  ApplicationContext& Context() { return test_.Context(); }
  int WindowsMade() const { return windowsMade_; }

 private:
  ImportTestContext test_;
  std::shared_ptr<XerScriptedPrompt> prompt_;
  int windowsMade_ = 0;
  std::vector<std::string> warnings_;
};

}  // namespace quel
