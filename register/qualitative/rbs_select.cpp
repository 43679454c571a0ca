/*
 * Builds the breakdown tree from the flat entry list in two passes, first grouping entries by
 * parent and then nesting them from the roots down, and settles which entry is selected at the
 * start.
 */
#include "register/qualitative/rbs_select.h"

#include <map>
#include <set>

#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

RbsTreeNode BuildNode(const CRiskRBS& entry, const std::multimap<std::string, const CRiskRBS*>& children,
                      std::set<std::string>& placed) {
  RbsTreeNode node{entry.guid, entry.description, {}};
  // Marked before its children are visited, so that a ring of parents ends the recursion.
  placed.insert(entry.guid);
  // Entries with equal keys keep their insertion order, so children stay in list order.
  const auto [first, last] = children.equal_range(entry.guid);
  for (auto it = first; it != last; ++it)
    if (placed.count(it->second->guid) == 0) node.children.push_back(BuildNode(*it->second, children, placed));
  return node;
}

}  // namespace

// The first member copies the GUID before the second moves it away, which relies on their order of
// declaration.
CRBSSelect::CRBSSelect(const CRiskRegisterDlg& owner, std::string initialGuid)
    : m_strSelectedGUID(initialGuid), m_strInitialGUID(std::move(initialGuid)) {
  std::multimap<std::string, const CRiskRBS*> children;
  std::vector<const CRiskRBS*> roots;
  for (const auto& entry : owner.m_listRBS) {
    const bool nested = !entry->parentGuid.empty() && entry->parentGuid != entry->guid && owner.FindRBS(entry->parentGuid) != nullptr;
    if (nested)
      children.emplace(entry->parentGuid, entry.get());
    else
      roots.push_back(entry.get());
  }
  std::set<std::string> placed;
  for (const CRiskRBS* root : roots) tree_.push_back(BuildNode(*root, children, placed));
  // Entries in a ring of parents have no root above them: they go to the root.
  for (const auto& entry : owner.m_listRBS)
    if (placed.count(entry->guid) == 0) tree_.push_back(BuildNode(*entry, children, placed));
  if (owner.FindRBS(m_strInitialGUID) != nullptr)
    initialSelection_ = m_strInitialGUID;
  else if (!tree_.empty())
    initialSelection_ = tree_.front().guid;
  // Without entries the selected GUID stays the one given.
  if (!initialSelection_.empty()) m_strSelectedGUID = initialSelection_;
}

}  // namespace quel
