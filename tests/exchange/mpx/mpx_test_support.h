#pragma once
// What the MPX tests share: a new plan with an MPX reader over a text, and
// the import of a file through the import driver with scripted answers.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/mpx/mpx_import.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"
#include "tests/support/source_tree.h"

namespace quel {

inline const std::filesystem::path kMpxData = SourceTreePath("tests/data") / "mpx";

// A reader over the text on a new plan of 1 or 24 sub-units per day; the
// header and settings records read, the plan's units and axis set by the
// project record.
class MpxReaderHarness {
 public:
  MpxReaderHarness(ImportTestContext& test, const std::string& text, int unitsPerDay)
      : plan_(test.MakeNewPlan()), run_(test.Context(), *plan_), mpx_(run_, "test.mpx") {
    mpx_.SetSubUnitsPerDay(unitsPerDay);
    mpx_.SetText(text);
    headerRead_ = mpx_.ReadFileHeader();
    if (headerRead_ && mpx_.ReadSettingsRecords()) mpx_.ReadProjectRecord();
  }
  CMPXImport& Reader() { return mpx_; }
  CBrenmoDoc& Plan() { return *plan_; }
  CImport& Run() { return run_; }
  bool HeaderRead() const { return headerRead_; }

 private:
  std::unique_ptr<CBrenmoDoc> plan_;
  CImport run_;
  CMPXImport mpx_;
  bool headerRead_ = false;
};

// Imports through the driver with the MPX reader registered.
class MpxImportRun {
 public:
  MpxImportRun() : prompt_(std::make_shared<XerScriptedPrompt>()) {
    test_.Context().SetPrompt(prompt_);
    RegisterMpxReaderForTests(test_.Readers());
  }
  // Hour plans are chosen with ScriptHours before Import.
  void ScriptHours() { prompt_->ScriptChoice({1}); }
  void ScriptCancel() { prompt_->ScriptCancel(); }
  int Import(const std::filesystem::path& file) {
    CImport run(test_.Context(), test_.Host(), test_.Readers());
    ImportOptions options;
    options.saveAsTarget = test_.Files() / "imported.plan";
    const int result = run.Import(file, false, options);
    warnings_ = run.GetWarnings();
    return result;
  }
  int ImportText(const std::string& text, const std::string& name = "plan.mpx") {
    return Import(test_.WriteFile(name, text));
  }
  CBrenmoDoc& Plan() { return *test_.Host().plans.at(0); }
  bool HasPlanLeft() const;
  ImportTestContext& Test() { return test_; }
  XerScriptedPrompt& Prompt() { return *prompt_; }
  const std::vector<std::string>& Warnings() const { return warnings_; }
  std::string AllWarnings() const;

 private:
  static void RegisterMpxReaderForTests(ImportReaders& readers);
  ImportTestContext test_;
  std::shared_ptr<XerScriptedPrompt> prompt_;
  std::vector<std::string> warnings_;
};

// A plan task by its ID; fails the test when there is none.
const CTask& TaskById(CBrenmoDoc& plan, const std::string& id);
// The predecessors of the task as "ID kind lag" texts, in list order.
std::vector<std::string> PredecessorTexts(CBrenmoDoc& plan, const std::string& id);
// The task's parent's ID; empty for none.
std::string ParentId(CBrenmoDoc& plan, const std::string& id);

}  // namespace quel
