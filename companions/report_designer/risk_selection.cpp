/*
 * Finds the risks that meet the report's conditions and copies the register with just those risks
 * in it. SelectRisks comes first: it collects the risks, turns each level with conditions into an
 * XPath statement, groups the matching nodes by risk and records a pass mark and the matched parts
 * on the clsRisk objects. BuildRefinedDocument then asks Passes about each risk and copies the
 * passing ones. The risks hold nodes of the register itself, so both calls need the same document,
 * unchanged in between.
 */
#include "companions/report_designer/risk_selection.h"

#include <iostream>
#include <unordered_map>
#include <vector>

#include "companions/common/xml_toolbox.h"
#include "companions/report_designer/designer_codes.h"
#include "companions/report_designer/xpath_literal.h"
#include "core/text.h"
#include "platform/xml/xml_error.h"
#include "platform/xml/xml_node_list_wrapper.h"

namespace quel {

namespace {

bool IsNumericType(int type) {
  return type == kFieldNumber || type == kFieldDate || type == kFieldCurrency || type == kFieldPercentage;
}

std::string JoinText(int code) {
  if (code == kLogicAnd) return " and ";
  if (code == kLogicOr) return " or ";
  return {};
}

std::string Quoted(std::string_view text) { return XPathLiteral(text, '"'); }

CXmlNodeWrapper AncestorAt(CXmlNodeWrapper node, int depth) {
  // Stops at an invalid node, so a depth greater than the tree allows gives an invalid result,
  // which GroupByRisk skips.
  for (int up = 0; up < depth && node.IsValid(); ++up) node = node.GetParent();
  return node;
}

// The nodes a level selected, grouped by their risk element's identifier
// (upper-cased), groups in the order their first node came.
struct NodeGroup {
  std::string id;
  std::vector<CXmlNodeWrapper> nodes;
};

std::vector<NodeGroup> GroupByRisk(const CXmlNodeListWrapper& nodes, int depth) {
  std::vector<NodeGroup> groups;
  std::unordered_map<std::string, std::size_t> index;
  for (int i = 0; i < nodes.GetCount(); ++i) {
    const CXmlNodeWrapper node = nodes.GetItem(i);
    const CXmlNodeWrapper risk = AncestorAt(node, depth);
    if (!risk.IsValid() || risk.GetInterface() == nullptr) continue;
    const std::string id = MakeUpper(risk.GetChildText("ID"));
    // The map holds positions, not pointers, because groups moves its elements as it grows.
    // try_emplace leaves the position of a known identifier alone.
    auto [found, added] = index.try_emplace(id, groups.size());
    if (added) groups.push_back({id, {}});
    groups[found->second].nodes.push_back(node);
  }
  return groups;
}

CXmlNodeWrapper FirstChildElement(const CXmlNodeWrapper& parent, std::string_view name) {
  return name.empty() ? CXmlNodeWrapper() : parent.SelectNode(name);
}

}  // namespace

int LevelsWithConditions(const clsLevels& levels) {
  int count = 0;
  for (const auto& level : levels.NewEnum())
    if (level->m_colFields && level->m_colFields->Count() > 0) ++count;
  return count;
}

std::string clsBuildReport::GetLevelPosition(const clsField& field, const clsValue& value) const {
  std::string position;
  // pid_ is set by SelectRisks before it builds the first statement; until then there is no
  // position to find.
  if (!pid_.IsValid()) return position;
  const CXmlNodeListWrapper levels =
      SelectNodes(pid_, "LevelTypes/LevelType[@Name=" + XPathLiteral(field.m_strName) + "]/Levels/Level");
  for (int i = 0; i < levels.GetCount(); ++i) {
    const CXmlNodeWrapper level = levels.GetItem(i);
    if (EqualsNoCase(level.GetChildText("FullName"), value.m_strValue)) position = level.GetAttribute("Position");
  }
  return position;
}

std::string clsBuildReport::GetLevelXPath(const clsLevel& level, std::string_view rootXPath) const {
  std::string predicate;
  for (const auto& field : level.m_colFields->NewEnum()) {
    // The join word goes before each value of the field, not just the first. The first condition
    // of a level therefore needs a field without a join word, or the predicate would begin with
    // "and" or "or".
    const std::string join = JoinText(field->m_eOpperand);
    const std::string& path = field->m_strPath;
    const std::string op = OperatorText(field->m_eOperator, true);
    for (const auto& value : field->m_colValues->NewEnum()) {
      if (value->HasRange()) {
        // The bracket opens at the very front, so a range also encloses the conditions before it.
        // With a numeric field at path Score, bounds 2 to 5 and the join "and", A becomes (A and
        // number(Score)>="2" and Score<="5"). XPath 1.0 compares with >= and <= as numbers, even
        // against quoted text.
        predicate.insert(0, "(");
        const std::string low = Quoted(GeneralNumberText(value->m_dMin));
        const std::string high = Quoted(GeneralNumberText(value->m_dMax));
        predicate += join + (IsNumericType(field->m_eType) ? "number(" + path + ")" : path) + ">=" + low + " and " +
                     path + "<=" + high + ")";
      } else if (field->m_strName == "Manageability" || field->m_strName == "Proximity") {
        // The register is compared by position while the condition holds the level's name, so the
        // name is looked up first.
        predicate += join + "number(" + path + ")" + op + Quoted(GetLevelPosition(*field, *value));
      } else if (IsNumericType(field->m_eType)) {
        predicate += join + "number(" + path + ")" + op + Quoted(value->m_strValue);
      } else {
        predicate += join + path + op + Quoted(value->m_strValue);
      }
    }
  }
  // An empty predicate would give "[]", which is not valid XPath; SelectRisks skips levels without
  // conditions before it calls this.
  return std::string(rootXPath) + level.m_strXPath + "[" + TrimRight(predicate, " ") + "]";
}

void clsBuildReport::SelectRisks(CXmlDocumentWrapper& registerDocument, const clsLevels& levels,
                                 bool bNoRiskConditionEntered) {
  noRiskCondition_ = bNoRiskConditionEntered;
  const CXmlNodeWrapper root = registerDocument.GetRoot();
  pid_ = SelectNode(root, "RiskRegister/PID");
  risks_ = clsRisks{};
  // One key can stand for several risks: R1 and r1 both land under R1.
  std::unordered_map<std::string, std::vector<std::shared_ptr<clsRisk>>> byId;
  const CXmlNodeListWrapper riskNodes = SelectNodes(root, "RiskRegister/Risks/Risk");
  for (int i = 0; i < riskNodes.GetCount(); ++i) {
    clsRisk risk;
    risk.m_strRiskID = riskNodes.GetItem(i).GetChildText("ID");
    auto added = risks_.Add(risk);
    // Each risk keeps its own element: a risk of the same identifier in
    // another case is marked too, but never shown in its place.
    added->SetRiskNode(riskNodes.GetItem(i));
    byId[MakeUpper(risk.m_strRiskID)].push_back(added);
  }

  for (const auto& level : levels.NewEnum()) {
    if (!level->m_colFields || level->m_colFields->Count() == 0) continue;
    const std::string statement = GetLevelXPath(*level, levels.m_strRootXPath);
    const CXmlNodeListWrapper nodes = SelectNodes(root, statement);
    // A statement that fails sets no marks for this level, and the next level is still tried.
    if (!nodes.IsValid()) {
      std::cerr << "RegisterReportDesigner: the statement of level " << level->m_strSearchLevelName
                << " does not evaluate: " << statement << "\n";
      continue;
    }
    // The slashes in the level's path tell how far a match lies below its risk: 0 when the risk
    // itself is selected, 2 for a path such as /Actions/Action.
    int depth = 0;
    for (char c : level->m_strXPath)
      if (c == '/') ++depth;
    for (const NodeGroup& group : GroupByRisk(nodes, depth)) {
      const auto found = byId.find(group.id);
      if (found == byId.end()) continue;
      for (const auto& risk : found->second) {
        int pass = 1;
        if (depth > 0) {
          // The parts that matched, in the level's order, up to as many as
          // the risk's own container holds.
          const CXmlNodeWrapper container = FirstChildElement(risk->RiskNode(), level->m_strParentNodeName);
          const int parts = container.IsValid() ? container.GetChildCount() : 0;
          // Made by the register's own document, because BuildRefinedDocument later puts it in
          // place of the container inside a risk.
          CXmlNodeWrapper filtered = registerDocument.CreateElement(
              level->m_strParentNodeName.empty() ? "Parts" : level->m_strParentNodeName);
          int count = 0;
          for (const CXmlNodeWrapper& node : group.nodes) {
            ++count;
            filtered.InsertCopy(filtered.GetChildCount(), node);
            // The group can also hold parts of another risk with the same identifier, so it may be
            // larger than this risk's container.
            if (count == parts) break;
          }
          // With 3 parts in the container and 2 matches, count is 2: enough when any part will do,
          // too few when all must match. A container without parts cannot pass the second test,
          // since a group has at least one node.
          pass = container.IsValid() && (level->m_bAny ? filtered.GetChildCount() > 0 : count == parts) ? 1 : 0;
          risk->SetFilteredContainer(level->m_nGrid, filtered);
        }
        // Reached just for risks with a match; a risk the level did not select gets no mark from
        // it.
        risk->SetXPath(level->m_nGrid, pass, noRiskCondition_);
      }
    }
  }
}

bool clsBuildReport::Passes(const clsRisk& risk, const clsLevels& levels) const {
  // A risk passes when it passed every level that has conditions; grids
  // without conditions are not asked.
  bool any = false;
  for (const auto& level : levels.NewEnum()) {
    if (!level->m_colFields || level->m_colFields->Count() == 0) continue;
    any = true;
    if (risk.GetXPath(level->m_nGrid) != 1) return false;
  }
  // False when no level has conditions; in that case BuildRefinedDocument has returned the whole
  // clone before it could ask.
  return any;
}

CXmlDocumentWrapper clsBuildReport::BuildRefinedDocument(CXmlDocumentWrapper& registerDocument,
                                                         const clsLevels& levels) const {
  if (LevelsWithConditions(levels) == 0) return registerDocument.Clone();
  CXmlNodeWrapper risks = SelectNode(registerDocument.GetRoot(), "RiskRegister/Risks");
  if (!risks.IsValid()) return CXmlDocumentWrapper(nullptr);
  CXmlNodeWrapper parent = risks.GetParent();
  // The copy is made without the risks (a placeholder holds their place),
  // so the register is copied once, and only the passing risks are added.
  CXmlNodeWrapper placeholder = registerDocument.CreateElement("Risks");
  // From here to the second ReplaceChild the register has no risks, so nothing may return in
  // between. The old node is the first argument, the new one the second.
  parent.ReplaceChild(risks, placeholder);
  CXmlDocumentWrapper refined = registerDocument.Clone();
  parent.ReplaceChild(placeholder, risks);
  CXmlNodeWrapper target = SelectNode(refined.GetRoot(), "RiskRegister/Risks");
  if (!target.IsValid()) return CXmlDocumentWrapper(nullptr);
  // Risks go in from the last to the first, each in front: no walk along
  // the children already placed.
  const auto built = risks_.NewEnum();
  // With A and C passing out of A, B and C, C goes in first and A before it, which keeps the
  // register's order.
  for (auto it = built.rbegin(); it != built.rend(); ++it) {
    const clsRisk& risk = **it;
    if (!Passes(risk, levels)) continue;
    CXmlNodeWrapper node = risk.RiskNode();
    // The matched parts stand in for their containers while the risk is copied.
    std::vector<std::pair<CXmlNodeWrapper, CXmlNodeWrapper>> swapped;
    for (int grid = 2; grid <= 5; ++grid) {
      const CXmlNodeWrapper& filtered = risk.FilteredContainer(grid);
      if (!filtered.IsValid()) continue;
      // The container is found by element name, which works because SelectRisks named the filtered
      // element after it.
      CXmlNodeWrapper container = node.SelectNode(filtered.GetBaseName());
      if (!container.IsValid()) continue;
      node.ReplaceChild(container, filtered);
      swapped.emplace_back(container, filtered);
    }
    target.InsertCopy(0, node);
    // The risk's node belongs to the register, so its containers have to come back before the next
    // risk. The last swap is undone first: if two grids name the same container, the second swap
    // took out the first one's parts, not the original.
    for (auto back = swapped.rbegin(); back != swapped.rend(); ++back) node.ReplaceChild(back->second, back->first);
  }
  return refined;
}

}  // namespace quel
