#pragma once
// Opening a native plan file into a new plan document, headless: the
// document is made here and opens the file itself (CBrenmoDoc::
// OnOpenDocument). A refused file gives no document (its message was
// shown), so a plan already open is never touched, and the file itself is
// only ever read.
#include <filesystem>
#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "document/default_cost_resources.h"
#include "document/files/native/native_plan_loader.h"
#include "document/files/native/plan_file_parts.h"

namespace quel {

class ApplicationContext;

// The loader's document steps that a plan document offers today: the cost
// resource and the default cost resources found in the file; after the
// resource calendars the calendar code list, the sorted resource order and
// the working-time answers; after reading the plan marked not modified with
// its views told (hint 2), its link halves repaired and probabilistic-link
// entries without their link dropped; the planning-unit question and
// conversion; then the time analysis with the views told (hint 3).
class DocumentPlanLoadHost : public PlanLoadHost {
 public:
  explicit DocumentPlanLoadHost(CBrenmoDoc& document) : document_(document) {}
  void RestoreSystemResources(const DefaultCostResourceIndexes& indexes) override;
  void AfterResourceCalendarsRebuilt() override;
  void AfterPlanRead() override;
  bool ConvertPlanningUnits(std::string& reason) override;
  void RunTimeAnalysisAndUpdateViews() override;
  // A version-7 plan is read and converted into the document.
  bool LoadVersion7(CArchive& archive, ApplicationContext& context, PlanLoadResult& result) override;
  bool IsQuietAutomationOpen() const override;

 private:
  CBrenmoDoc& document_;
};

struct OpenedPlan {
  // Null when the file was refused or could not be read.
  std::unique_ptr<CBrenmoDoc> document;
  // The file's values the document keeps beside its components; null with
  // the document.
  PlanFileCompanion* companion = nullptr;
  PlanLoadResult result;
};

// Makes a document of the context and opens the file into it as a copy (no
// lock, no question about others using it; load failed and save permitted
// flags set from the result). A file that cannot be read names its cause in
// result.failure.
OpenedPlan OpenPlanFile(ApplicationContext& context, const std::filesystem::path& file);

}  // namespace quel
