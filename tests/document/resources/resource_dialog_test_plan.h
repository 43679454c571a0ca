#pragma once
// A plan for the tests of the plan's "Resources" dialog: the new plan's
// cost types, two people R1 ("Crane") and R2 ("Digger"), and the dialog's
// state opened on it.
#include <memory>
#include <string>
#include <vector>

#include "core/prompt.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/resources/resource_dialog_state.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "tests/document/document_test_context.h"

namespace quel {

class ResourceDialogPlan {
 public:
  ResourceDialogPlan() : plan(context.MakeNewPlan()) {
    EXPECT_TRUE(plan->AddResource("R1", "Crane", kLoadingNormal, 1.0, -1, false, true, false));
    EXPECT_TRUE(plan->AddResource("R2", "Digger", kLoadingNormal, 1.0, -1, false, true, false));
  }

  int Index(const std::string& id) const { return plan->FindResourceById(id); }
  CResource& Resource(const std::string& id) { return *plan->GetResource(Index(id)); }
  std::vector<std::string> ShownTexts() const {
    std::vector<std::string> texts;
    for (const PromptRequest& request : context.Prompt().Shown()) texts.push_back(request.text);
    return texts;
  }
  // The IDs of the grid's rows below the header ("" for the entry row).
  static std::vector<std::string> GridIds(const CGridResources& grid) {
    std::vector<std::string> ids;
    for (int row = 1; row < grid.Cells().RowCount(); ++row) ids.push_back(grid.Cells().GetItemText(row, 0));
    return ids;
  }

  mutable DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
};

}  // namespace quel
