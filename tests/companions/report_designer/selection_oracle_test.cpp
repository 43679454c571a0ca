// The indexed selection against a literal transcription of the selection's
// steps (node by node, risk by risk, the level's node list walked again for
// every match) on random registers of 20 to 200 risks. Both take a risk's
// own element and include a risk that passed every level with conditions.
#include <gtest/gtest.h>

#include <random>

#include "companions/common/xml_toolbox.h"
#include "companions/report_designer/risk_selection.h"
#include "core/text.h"
#include "tests/companions/report_designer/literal_selection.h"
#include "tests/companions/report_designer/selection_support.h"

namespace quel {
namespace {

std::string RandomRegister(std::mt19937& random, int riskCount) {
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const char* statuses[] = {"Open", "Closed", "Proposed"};
  const char* owners[] = {"Ann", "Bob", "O'Neill \"Jo\""};
  const char* actionStatuses[] = {"Planned", "Complete"};
  std::string text = R"(<qlrr:Quellarion xmlns:qlrr="urn:quellarion:riskregister"><RiskRegister><Risks>)";
  for (int r = 0; r < riskCount; ++r) {
    std::string id = "R" + std::to_string(pick(riskCount));
    if (pick(6) == 0) id = MakeLower(id);
    text += "<Risk IsVisible=\"true\" ID=\"" + id + "\"><ID>" + id + "</ID><Status>" + statuses[pick(3)] +
            "</Status><Owner>" + (pick(3) == 2 ? std::string("O'Neill &quot;Jo&quot;") : std::string(owners[pick(2)])) +
            "</Owner><Exposure>" + std::to_string(pick(100)) + "</Exposure><Proximity>" + std::to_string(pick(3)) +
            "</Proximity>";
    const int actions = pick(4);
    if (actions > 0 || pick(2) == 0) {
      text += "<ResponseActions>";
      for (int a = 0; a < actions; ++a)
        text += std::string("<ResponseAction><Status>") + actionStatuses[pick(2)] + "</Status><MitigationCost>" +
                std::to_string(pick(50)) + "</MitigationCost></ResponseAction>";
      text += "</ResponseActions>";
    }
    text += "</Risk>";
    if (pick(5) == 0) text += "<RiskHistory IsVisible=\"true\" ID=\"" + id + "\"><ID>" + id + "</ID></RiskHistory>";
  }
  text += R"(</Risks><PID><LevelTypes><LevelType Name="Proximity"><Levels><Level Position="0"><FullName>Now</FullName>)"
          R"(</Level><Level Position="1"><FullName>Soon</FullName></Level><Level Position="2"><FullName>Later</FullName>)"
          R"(</Level></Levels></LevelType></LevelTypes></PID></RiskRegister></qlrr:Quellarion>)";
  (void)owners[2];
  return text;
}

void AddRandomConditions(std::mt19937& random, SelectionLevels& selection) {
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int riskConditions = pick(3);
  for (int c = 0; c < riskConditions; ++c) {
    const int join = c == 0 ? -1 : 1 + pick(2);
    switch (pick(5)) {
      case 0: AddCondition(*selection.risk, "Status", "Status", kFieldList, 1 + pick(2), pick(2) ? "Open" : "Closed", join); break;
      case 1: AddCondition(*selection.risk, "Exposure", "Exposure", kFieldNumber, 3 + pick(4), std::to_string(pick(100)), join); break;
      case 2: AddCondition(*selection.risk, "Exposure", "Exposure", kFieldNumber, 1, "Band", join, pick(40), 40 + pick(60)); break;
      case 3: AddCondition(*selection.risk, "Proximity", "Proximity", kFieldQualLevel, 1, pick(2) ? "soon" : "Later", join); break;
      default: AddCondition(*selection.risk, "Owner", "Owner", kFieldText, 1 + pick(2), "O'Neill \"Jo\"", join); break;
    }
  }
  const int actionConditions = pick(3);
  for (int c = 0; c < actionConditions; ++c) {
    const int join = c == 0 ? -1 : 1 + pick(2);
    if (pick(2))
      AddCondition(*selection.actions, "Status", "Status", kFieldList, 1, "Complete", join);
    else
      AddCondition(*selection.actions, "Mitigation Cost", "MitigationCost", kFieldCurrency, 3, std::to_string(pick(50)), join);
  }
  selection.actions->m_bAny = pick(2) == 0;
}

TEST(SelectionOracle, TheIndexedSelectionEqualsTheLiteralOneOnRandomRegisters) {
  std::mt19937 random(20261231);
  for (int round = 0; round < 40; ++round) {
    const int riskCount = 20 + static_cast<int>(random() % 181);
    const std::string text = RandomRegister(random, riskCount);
    SelectionLevels selection;
    AddRandomConditions(random, selection);
    CXmlDocumentWrapper document;
    ASSERT_TRUE(LoadXMLDoc(document, text, RiskRegisterSelectionNamespaces()));
    clsBuildReport build;
    build.SelectRisks(document, selection.levels, selection.risk->m_colFields->Count() == 0);
    const std::string ours = build.BuildRefinedDocument(document, selection.levels).GetRoot().GetXml();
    CXmlDocumentWrapper again;
    ASSERT_TRUE(LoadXMLDoc(again, text, RiskRegisterSelectionNamespaces()));
    EXPECT_EQ(ours, LiteralRefinedRegister(again, selection.levels)) << "round " << round;
    EXPECT_EQ(document.GetRoot().GetXml(), again.GetRoot().GetXml()) << "the register is left as it was";
  }
}

}  // namespace
}  // namespace quel
