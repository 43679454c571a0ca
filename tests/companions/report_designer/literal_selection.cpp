// The selection's steps transcribed as they are told: for every node of a
// level, every risk; for every match the level's node list walked again.
// Slow on purpose: the oracle of the indexed selection.
#include "tests/companions/report_designer/literal_selection.h"

#include "companions/common/xml_toolbox.h"
#include "companions/report_designer/risk_selection.h"
#include "core/text.h"
#include "platform/xml/xml_node_list_wrapper.h"

namespace quel {

namespace {

// One Risk element and its results. Both arrays are indexed by a level's m_nGrid, so that number
// must stay within 0 to 5. A mark of 0 means the risk has not passed that level.
struct LiteralRisk {
  std::string id;
  CXmlNodeWrapper node;
  int marks[6] = {0, 0, 0, 0, 0, 0};
  CXmlNodeWrapper filtered[6];
};

// Climbs `depth` parents. If the tree ends sooner, the invalid node is returned and callers must
// test for it.
CXmlNodeWrapper LiteralAncestor(CXmlNodeWrapper node, int depth) {
  for (int i = 0; i < depth && node.IsValid(); ++i) node = node.GetParent();
  return node;
}

}  // namespace

std::string LiteralRefinedRegister(CXmlDocumentWrapper& document, const clsLevels& levels) {
  clsBuildReport statements;
  statements.SelectRisks(document, levels, false);  // for GetLevelPosition's PID only
  const CXmlNodeWrapper root = document.GetRoot();
  std::vector<LiteralRisk> risks;
  const CXmlNodeListWrapper riskNodes = SelectNodes(root, "RiskRegister/Risks/Risk");
  for (int i = 0; i < riskNodes.GetCount(); ++i)
    risks.push_back({riskNodes.GetItem(i).GetChildText("ID"), riskNodes.GetItem(i), {}, {}});
  int conditioned = 0;
  for (const auto& level : levels.NewEnum()) {
    // A level without conditions neither counts nor restricts, so it is left out here and again
    // when the risks are included.
    if (level->m_colFields->Count() == 0) continue;
    ++conditioned;
    const CXmlNodeListWrapper nodes = SelectNodes(root, statements.GetLevelXPath(*level, levels.m_strRootXPath));
    // The level has already been counted, so its marks stay 0 and no risk gets through it.
    if (!nodes.IsValid()) continue;
    // Each slash in the level's path is one step below the risk. With two, a ResponseAction climbs
    // over ResponseActions to its Risk; with none, the node is the risk itself.
    int depth = 0;
    for (char c : level->m_strXPath) depth += c == '/';
    for (int n = 0; n < nodes.GetCount(); ++n) {
      for (LiteralRisk& risk : risks) {
        const CXmlNodeWrapper ancestor = LiteralAncestor(nodes.GetItem(n), depth);
        if (!ancestor.IsValid() || !EqualsNoCase(ancestor.GetChildText("ID"), risk.id)) continue;
        // For the risk's own level one matching node is enough. For a deeper level this mark is
        // provisional and is replaced below.
        risk.marks[level->m_nGrid] = 1;
        if (depth == 0) continue;
        const CXmlNodeWrapper container = risk.node.SelectNode(level->m_strParentNodeName);
        CXmlNodeWrapper filtered = document.CreateElement(level->m_strParentNodeName);
        int count = 0;
        // Collects this risk's matching nodes into an element named like its container, and stops
        // once as many are found as the container has children.
        for (int m = 0; m < nodes.GetCount(); ++m) {
          if (!container.IsValid()) break;
          const CXmlNodeWrapper other = LiteralAncestor(nodes.GetItem(m), depth);
          if (!other.IsValid() || !EqualsNoCase(other.GetChildText("ID"), risk.id)) continue;
          ++count;
          filtered.InsertCopy(filtered.GetChildCount(), nodes.GetItem(m));
          if (count == container.GetChildCount()) break;
        }
        // With m_bAny one match is enough; otherwise every child must match. A risk with three
        // actions of which two match passes only the first way. A risk without the container fails
        // both.
        const bool pass = container.IsValid() && (level->m_bAny ? filtered.GetChildCount() > 0
                                                                : count == container.GetChildCount());
        risk.marks[level->m_nGrid] = pass ? 1 : 0;
        risk.filtered[level->m_nGrid] = filtered;
      }
    }
  }
  CXmlDocumentWrapper copy = document.Clone();
  // With no conditions at all the register comes back whole.
  if (conditioned == 0) return copy.GetRoot().GetXml();
  CXmlNodeWrapper refinedRisks = copy.CreateElement("Risks");
  for (LiteralRisk& risk : risks) {
    bool included = true;
    for (const auto& level : levels.NewEnum())
      if (level->m_colFields->Count() > 0 && risk.marks[level->m_nGrid] != 1) included = false;
    if (!included) continue;
    // The risk is rebuilt in a scratch document, so replacing its containers leaves the source
    // document as it was.
    CXmlDocumentWrapper scratch;
    CXmlNodeWrapper scratchRoot;
    scratch.CreateRoot("scratch", scratchRoot);
    CXmlNodeWrapper riskCopy = scratchRoot.InsertCopy(0, risk.node);
    // Grids 2 to 5 are the levels below the risk. A slot is filled only where a match was found,
    // so containers of unconditioned levels keep all their children.
    for (int grid = 2; grid <= 5; ++grid) {
      if (!risk.filtered[grid].IsValid()) continue;
      CXmlNodeWrapper container = riskCopy.SelectNode(risk.filtered[grid].GetBaseName());
      if (!container.IsValid()) continue;
      // The filtered element belongs to the source document, so a copy is made in the scratch
      // document before it takes the container's place.
      CXmlNodeWrapper replacement = scratchRoot.InsertCopy(scratchRoot.GetChildCount(), risk.filtered[grid]);
      riskCopy.ReplaceChild(container, replacement);
    }
    refinedRisks.InsertCopy(refinedRisks.GetChildCount(), riskCopy);
  }
  CXmlNodeWrapper old = SelectNode(copy.GetRoot(), "RiskRegister/Risks");
  // Only the Risks element is exchanged, so the rest of the register, such as PID, is kept.
  old.GetParent().ReplaceChild(old, refinedRisks);
  return copy.GetRoot().GetXml();
}


// Values come from the indexes alone, so equal arguments give equal text. For r = 3 the risk is
// "R4", titled "Risk 3", Open, with Exposure 111; its action 1 is Team 4, Complete, with cost 40.
std::string GeneratedRegister(int riskCount, int actionsPerRisk) {
  std::string text = R"(<qlrr:Quellarion xmlns:qlrr="urn:quellarion:riskregister"><RiskRegister><Risks>)";
  const char* statuses[] = {"Open", "Closed", "Proposed"};
  const char* actionStatuses[] = {"Planned", "Complete", "InProgress"};
  for (int r = 0; r < riskCount; ++r) {
    const std::string id = "R" + std::to_string(r + 1);
    text += "<Risk IsVisible=\"true\" ID=\"" + id + "\"><ID>" + id + "</ID><Title>Risk " + std::to_string(r) +
            "</Title><Status>" + statuses[r % 3] + "</Status><Owner>Owner " + std::to_string(r % 17) +
            "</Owner><Exposure>" + std::to_string((r * 37) % 1000) + "</Exposure><Proximity>" + std::to_string(r % 3) +
            "</Proximity><ResponseActions>";
    for (int a = 0; a < actionsPerRisk; ++a)
      text += std::string("<ResponseAction><Description>Action ") + std::to_string(a) + "</Description><Responsibility>" +
              "Team " + std::to_string((r + a) % 7) + "</Responsibility><Status>" + actionStatuses[(r + a) % 3] +
              "</Status><MitigationCost>" + std::to_string((r * 13 + a) % 500) + "</MitigationCost></ResponseAction>";
    text += "</ResponseActions></Risk>";
  }
  // Positions 0 to 2 cover every Proximity that r % 3 can give.
  text += R"(</Risks><PID><LevelTypes><LevelType Name="Proximity"><Levels><Level Position="0"><FullName>Now</FullName>)"
          R"(</Level><Level Position="1"><FullName>Soon</FullName></Level><Level Position="2"><FullName>Later</FullName>)"
          R"(</Level></Levels></LevelType></LevelTypes></PID></RiskRegister></qlrr:Quellarion>)";
  return text;
}

}  // namespace quel
