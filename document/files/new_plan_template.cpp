#include "document/files/new_plan_template.h"

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"

namespace quel {

void MakeNewPlanTemplate(CBrenmoDoc& plan) {
  plan.OnNewDocument();
  // A blank plan's default task has no calendar and so works every day; the
  // plans users start from work the "Standard" week.
  plan.Settings().defaultTask.Calendar = plan.GetStandardCalendar();
  plan.ApplyDefaultTaskSettings();
}

bool WriteNewPlanTemplate(ApplicationContext& context, const std::filesystem::path& path) {
  CBrenmoDoc plan(context);
  MakeNewPlanTemplate(plan);
  return plan.OnSaveDocument(path);
}

}  // namespace quel
