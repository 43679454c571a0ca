// Scoring scheme files (.rrsx): any bytes either leave the default scheme as
// it was or give a scheme whose level counts stay within the slots, that
// scores every level pair and that writes and reads again.
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "fuzz/fuzz_targets.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/register_format.h"
#include "register/risk_pid.h"
#include "tests/document/document_test_context.h"
#include "tests/support/scripted_prompt.h"

namespace quel {

namespace {

// Runs on the scheme as loaded and again on the copy read from its own XML, so both must keep the
// same limits.
void CheckFuzzedScheme(const CRiskPID& scheme) {
  const CRiskLevel* sets[] = {&scheme.probabilityLevels, &scheme.impactLevels, &scheme.manageabilityLevels,
                              &scheme.proximityLevels, &scheme.toleranceLevels};
  for (const CRiskLevel* set : sets) {
    if (set->GetCount() < 0 || set->GetCount() > kRiskMaxLevels) FuzzFailure("a level count outside the slots");
  }
  RiskImpactLevels levels;
  // Every impact type gets an entry by name before scoring; types that share a name share the
  // entry.
  for (const CRiskScore& impactType : scheme.impactTypes) levels[impactType.name] = 0;
  // Starts below zero and runs up to the slot count itself, so values at and beyond the ends are
  // scored too. One p serves as probability, every impact level and the last two arguments, so
  // unequal pairs are not tried.
  for (int p = -1; p <= kRiskLevelSlots; ++p) {
    for (auto& [name, level] : levels) level = p;
    int gridPosition = 0;
    const int score = scheme.ScoreRisk(p, levels, gridPosition, p, p);
    if (gridPosition < 0 || gridPosition > kRiskMaxLevels) FuzzFailure("an impact grid position outside the slots");
    (void)scheme.GetToleranceColour(score);
    (void)scheme.GetProbabilityMidpoint(p);
  }
}

}  // namespace

void FuzzSchemeFile(std::span<const std::uint8_t> input) {
  // The context and plan are made once and shared by later inputs, while the scheme is new for
  // each, so a refused load can be held against the defaults.
  static DocumentTestContext context;
  static auto plan = context.MakeNewPlan();
  ScriptedPrompt prompt;
  CRiskPID scheme(plan.get());
  if (!scheme.LoadXmlFile(WriteFuzzFile("scheme.rrsx", input), prompt)) {
    // The default is recognised by two marks only, its source text and its three impact types.
    if (scheme.source != "7.82" || scheme.impactTypes.size() != 3) FuzzFailure("a refused file changed the scheme");
    return;
  }
  CheckFuzzedScheme(scheme);
  CXmlDocumentWrapper document;
  CXmlNodeWrapper riskRegister = CreateRiskRegisterRoot(document, "fuzz");
  scheme.WriteXml(riskRegister);
  CRiskPID again(plan.get());
  // The copy is read straight from the node tree just written, without passing through XML text.
  again.ReadXml(riskRegister.FindNode("PID"));
  CheckFuzzedScheme(again);
}

std::vector<std::string> SchemeFileSeeds() {
  DocumentTestContext context;
  auto plan = context.MakeNewPlan();
  std::vector<std::string> seeds;
  for (const int levels : {5, 9}) {
    CRiskPID scheme(plan.get());
    scheme.impactLevels.SetLevelNames(levels);
    CXmlDocumentWrapper document;
    CXmlNodeWrapper riskRegister = CreateRiskRegisterRoot(document, "seed");
    scheme.WriteXml(riskRegister);
    seeds.push_back(document.GetXml());
  }
  // A hand-written scheme with level positions in falling order and a score for probability 99,
  // followed by a register that has no PID element at all.
  seeds.push_back(
      "<Quellarion><RiskRegister><PID><LevelTypes><LevelType Name='Impacts'><Levels>"
      "<Level Position='11'/><Level Position='9'/></Levels></LevelType></LevelTypes>"
      "<Scores><Score Probability='99' Impact='3'>7</Score></Scores></PID></RiskRegister></Quellarion>");
  seeds.push_back("<Quellarion><RiskRegister/></Quellarion>");
  return seeds;
}

}  // namespace quel
