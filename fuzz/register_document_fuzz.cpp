// Register documents stored in a plan: any text either reads nothing (the
// register keeps its defaults) or gives a register whose ids and breakdown
// paths can be asked for, that stores again and reads back with as many
// risks and breakdown entries.
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "model/plan_texts.h"
#include "platform/profile/profile.h"
#include "register/register_format.h"
#include "register/risk_rbs.h"
#include "register/window/risk_register_dlg.h"
#include "tests/document/document_test_context.h"

namespace quel {

// Puts the text into a new plan, opens a register dialog on it, saves, and opens a second dialog
// on the same plan to compare counts. The counts are taken before the save, so they describe what
// was first read. Only the numbers of risks and breakdown entries are compared, not their
// contents.
void FuzzRegisterDocument(std::span<const std::uint8_t> input) {
  static DocumentTestContext context;
  // A static initialiser runs once, so the profile value is written before the first dialog opens
  // and not again for each input.
  static const bool quiet = [] {
    context.GetProfile().WriteProfileInt("RiskRegister", "ShowLoadOptionsDlg", 0);
    return true;
  }();
  (void)quiet;
  auto plan = context.MakeNewPlan();
  const std::string text(reinterpret_cast<const char*>(input.data()), input.size());
  plan->GetPlanTexts().SetPlanData(kRiskRegisterPlanData, text);
  CRiskRegisterDlg dlg(plan.get(), false);
  if (!dlg.OnInitDialog()) return;
  // Parents come from the input and may form a loop, so GetRBSPath has to end even when an entry
  // leads back to itself.
  for (const auto& entry : dlg.m_listRBS) (void)dlg.GetRBSPath(entry->guid);
  (void)dlg.NextRiskID();
  const std::size_t risks = dlg.m_listRisks.size();
  const std::size_t entries = dlg.m_listRBS.size();
  if (!dlg.SaveRegister()) FuzzFailure("a register that was read could not be stored");
  CRiskRegisterDlg again(plan.get(), false);
  again.OnInitDialog();
  if (again.m_listRisks.size() != risks) FuzzFailure("the stored register lost risks");
  if (again.m_listRBS.size() != entries) FuzzFailure("the stored register lost breakdown entries");
}

std::vector<std::string> RegisterDocumentSeeds() {
  DocumentTestContext context;
  // This context is separate from the static one in the fuzz function, so the setting has to be
  // written here too.
  context.GetProfile().WriteProfileInt("RiskRegister", "ShowLoadOptionsDlg", 0);
  auto plan = context.MakeNewPlan();
  CRiskRegisterDlg dlg(plan.get(), false);
  dlg.OnInitDialog();
  dlg.AddRisk("R-1").RBS = "Technical";
  dlg.AddRisk("R-2").Status = kRiskDeleted;
  // The two entries name each other, a after b and b after a, giving a loop of two; the last seed
  // has an entry that is its own parent.
  dlg.m_listRBS.push_back(std::make_unique<CRiskRBS>("a", "A", "b"));
  dlg.m_listRBS.push_back(std::make_unique<CRiskRBS>("b", "B", "a"));
  dlg.SaveRegister();
  return {plan->GetPlanTexts().GetPlanData(kRiskRegisterPlanData),
          "<q:Quellarion xmlns:q=\"urn:quellarion:riskregister\"><RiskRegister><Risks/></RiskRegister></q:Quellarion>",
          "<Quellarion><RiskRegister><RBS><RBSItem><RBSGUID>x</RBSGUID><RBSPARENTGUID>x</RBSPARENTGUID>"
          "</RBSItem></RBS></RiskRegister></Quellarion>"};
}

}  // namespace quel
