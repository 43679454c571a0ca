#pragma once
// Opening a native plan file into a new plan document. The file is read
// whole into memory and loaded into a document made for it; a refused file
// gives no document (its message was shown), so a plan already open is
// never touched, and the file itself is only ever read.
#include <filesystem>
#include <memory>

#include "document/brenmo_doc.h"
#include "document/native_plan_loader.h"
#include "document/plan_file_parts.h"

class ApplicationContext;

// The loader's document steps that a plan document offers today: after the
// resource calendars the calendar code list and the sorted resource order,
// after reading the plan marked not modified with its views told (hint 2).
class DocumentPlanLoadHost : public PlanLoadHost {
 public:
  explicit DocumentPlanLoadHost(CBrenmoDoc& document) : document_(document) {}
  void AfterResourceCalendarsRebuilt() override;
  void AfterPlanRead() override;

 private:
  CBrenmoDoc& document_;
};

struct OpenedPlan {
  // Null when the file was refused or could not be read.
  std::unique_ptr<CBrenmoDoc> document;
  // The file's values the document does not hold itself yet.
  std::unique_ptr<PlanFileCompanion> companion;
  PlanLoadResult result;
};

// Reads the file and loads it into a new document of the context (load
// failed and save permitted flags set from the result). A file that cannot
// be read shows the file error of its cause.
OpenedPlan OpenPlanFile(ApplicationContext& context, const std::filesystem::path& file);
