// Register risks from outside: `Risk` elements and the lines of the older
// register text. Any bytes either are no document or give risks that write
// and read again with the same identity, actions and history; every older
// line reads and writes without harm.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "model/records/task_record.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/qualitative_risk.h"
#include "register/register_context.h"
#include "register/risk_action.h"
#include "register/risk_audit_item.h"
#include "register/risk_impact.h"
#include "register/risk_pid.h"
#include "tests/document/document_test_context.h"

namespace quel {

namespace {

// Members are initialised in the order they are declared. The plan is made from test, and scheme
// and context are then built on that plan, so moving a member up would build it on something not
// yet constructed.
struct FuzzRegister {
  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
  CRiskPID scheme{plan.get()};
  RiskRegisterContext context{*plan, &scheme, false};
  UserFieldDefinitions definitions{CUserField("Area")};
};

// Writes the risk under a fresh parent and reads it back through the same context and definitions.
// Apart from the ID only counts are compared, so an action that keeps its place but loses its text
// would not be reported here.
void CheckRiskAgain(FuzzRegister& fuzz, const CQualitativeRisk& risk) {
  CXmlDocumentWrapper document;
  document.LoadXml("<Risks/>");
  CXmlNodeWrapper parent = document.GetRoot();
  risk.WriteXml(parent, true, &fuzz.definitions, true);
  const CQualitativeRisk again(fuzz.context, parent.GetChildAt(0), &fuzz.definitions);
  if (again.ID != risk.ID) FuzzFailure("a risk's ID changed on reading it again");
  if (again.Actions.size() != risk.Actions.size()) FuzzFailure("a risk's actions changed on reading it again");
  if (again.History.size() != risk.History.size()) FuzzFailure("a risk's history changed on reading it again");
  if (again.PreMitigation.TaskImpacts.size() != risk.PreMitigation.TaskImpacts.size()) {
    FuzzFailure("a risk's impacts changed on reading it again");
  }
}

// Hands the same line to the readers of a risk, a snapshot, an impact and an action, whichever of
// them it was meant for. Nothing is compared; the line only has to pass through without harm.
void FuzzOlderLine(FuzzRegister& fuzz, std::string_view line) {
  CQualitativeRisk risk(fuzz.context);
  // The result is ignored on purpose of coverage: the risk is written and used for the snapshot
  // below even when the line was refused.
  risk.FromText(line);
  (void)risk.FromText(risk.ToText().substr(1));
  CRiskAuditItem snapshot(fuzz.context, &risk);
  if (snapshot.FromText(line)) (void)snapshot.ToText();
  const CRiskImpact impact(line, *fuzz.plan);
  (void)impact.GetMeanCost();
  (void)impact.GetMeanDuration();
  CRiskMitigationAction action(*fuzz.plan);
  action.ReadLegacyLine(line, fuzz.scheme);
}

}  // namespace

void FuzzRegisterRisks(std::span<const std::uint8_t> input) {
  // Built by the first input and kept for all later ones, which saves making a plan each time. The
  // risks themselves are local to each run.
  static FuzzRegister fuzz;
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  CXmlDocumentWrapper document;
  if (document.LoadXml(text)) {
    const CXmlNodeWrapper root = document.GetRoot();
    // The root comes first in the list, so a document that is itself a Risk is tried as well as
    // Risk elements below another root. With the cap of 64 children, at most 65 elements are
    // looked at.
    std::vector<CXmlNodeWrapper> elements{root};
    for (int i = 0; i < root.GetChildCount() && i < 64; ++i) elements.push_back(root.GetChildAt(i));
    for (const CXmlNodeWrapper& element : elements) {
      if (element.GetBaseName() != "Risk") continue;
      const CQualitativeRisk risk(fuzz.context, element, &fuzz.definitions);
      CheckRiskAgain(fuzz, risk);
    }
    return;
  }
  std::size_t start = 0;
  // The test is <= so that empty input still gives one empty line, as does the end of a text that
  // closes with a line feed.
  for (int lines = 0; start <= text.size() && lines < 64; ++lines) {
    // Without a further line feed find gives npos, which min cuts to the text size. For "a\nb" the
    // ends are 1 and 3, and start then becomes 4, past the size of 3, which stops the loop.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    FuzzOlderLine(fuzz, text.substr(start, end - start));
    start = end + 1;
  }
}

std::vector<std::string> RegisterRisksSeeds() {
  FuzzRegister fuzz;
  CQualitativeRisk risk(fuzz.context);
  risk.ID = "R1";
  // The line break inside the description makes the seed carry one through both the XML and the
  // line form.
  risk.Description = "two\r\nlines";
  CTask task;
  task.ID = "A";
  risk.PreMitigation.TaskImpacts.emplace_back(&risk, task, kShapeBetaPert);
  risk.CreateMitigationAction().Description = "Fence";
  risk.TakeSnapshot();
  CXmlDocumentWrapper document;
  document.LoadXml("<Risks/>");
  CXmlNodeWrapper parent = document.GetRoot();
  risk.WriteXml(parent, true, &fuzz.definitions, true);
  // The seeds cover both paths: two XML documents, one with a Risk as its root and an impossible
  // month 13, then plain lines without their first character, one holding a cost close to the
  // largest double.
  return {document.GetXml(),
          "<Risk><ID>X</ID><Historys><History><AuditDate>2024-13-45</AuditDate></History></Historys>"
          "<ResponseActions><ResponseAction><TaskID>nowhere</TaskID></ResponseAction></ResponseActions></Risk>",
          risk.ToText().substr(1),
          "R1\tA\tTriangle\t1\t2\t3\tUniform\t0\t0\t0\t1\t1\t0\nR1\tFence\tBob\t2024\t\t1e308\tin\tVH\tH\tM\tL"};
}

}  // namespace quel
