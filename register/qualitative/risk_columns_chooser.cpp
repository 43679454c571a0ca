/*
 * Turns the register's column set into a tree of check boxes and back again. The constructor
 * copies the register's set and FillTree builds the tree with its ticks taken from that copy.
 * While the user works, ticks live in the tree alone; Collect is the step that writes them into
 * the working copy, so OnOK and OnSave call it before they hand the set on. OnLoad goes the other
 * way, from a file into the working copy and then into a new tree. The register's own set is
 * replaced in OnOK and nowhere else here.
 */
#include "register/qualitative/risk_columns_chooser.h"

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/definitions/definition_dialogs.h"
#include "document/files/native/native_file_header.h"
#include "register/qualitative/risk_grid_columns.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

// Walks the tree to its full depth and records only what is hidden. A shown column is known by
// having no entry, so the states must be emptied before this runs. Groups are recorded like
// columns, under a key made from -1 and their title.
void CollectInto(const std::vector<RiskColumnTreeItem>& items, CRiskColumns& columns) {
  for (const RiskColumnTreeItem& item : items) {
    if (!item.checked) columns.ColumnStates[CRiskColumns::ColumnKey(item.id, item.text)] = "hide";
    CollectInto(item.children, columns);
  }
}

}  // namespace

CRiskRegisterColumns::CRiskRegisterColumns(CRiskRegisterDlg& owner) : register_(owner) {
  // Must come before FillTree, which reads every tick from this copy.
  m_Columns = owner.m_Columns;
  FillTree();
}

// Builds every item ticked first and sets the real ticks in a second pass at the end. The old tree
// is thrown away, so a reference to an item taken from Tree() does not outlive this call.
void CRiskRegisterColumns::FillTree() {
  namespace c = risk_column;
  const CRiskPID& scheme = register_.m_PID;
  const auto group = [](unsigned int title) { return RiskColumnTreeItem{LoadResString(title), -1, true, {}}; };
  const auto column = [](unsigned int title, int id) { return RiskColumnTreeItem{LoadResString(title), id, true, {}}; };
  // An impact column's id is the start of its range plus the type's position in the scheme: the
  // third type (i = 2) gets 4 + 2 = 6 before mitigation and 109 + 2 = 111 after it. Each range
  // holds 100 ids, and types beyond that get no column.
  const auto impacts = [&](RiskColumnTreeItem& parent, int first, int last) {
    for (std::size_t i = 0; i < scheme.impactTypes.size() && first + static_cast<int>(i) <= last; ++i)
      parent.children.push_back({scheme.impactTypes[i].name, first + static_cast<int>(i), true, {}});
  };
  tree_.clear();
  RiskColumnTreeItem general = group(kStrColumnTreeGeneral);
  general.children = {column(kStrColumnTreeId, c::kId), column(kStrColumnTreeType, c::kType), column(kStrColumnTreeTitle, c::kTitle)};
  RiskColumnTreeItem pre = group(kStrColumnTreePre);
  pre.children.push_back(column(kStrColumnTreeProbability, c::kPreProbability));
  impacts(pre, c::kPreImpactFirst, c::kPreImpactLast);
  pre.children.push_back(column(kStrColumnTreeScore, c::kPreScore));
  RiskColumnTreeItem response = group(kStrColumnTreeResponse);
  response.children = {column(kStrColumnTreeResponse, c::kResponse), column(kStrColumnTreeTitle, c::kResponseTitle),
                       column(kStrColumnTreeTotalCost, c::kTotalCost)};
  RiskColumnTreeItem post = group(kStrColumnTreePost);
  post.children.push_back(column(kStrColumnTreeProbability, c::kPostProbability));
  impacts(post, c::kPostImpactFirst, c::kPostImpactLast);
  post.children.push_back(column(kStrColumnTreeScore, c::kPostScore));
  RiskColumnTreeItem details = group(kStrColumnTreeDetails);
  details.children = {column(kStrColumnTreeOwner, c::kOwner),       column(kStrColumnTreeDescription, c::kDescription),
                      column(kStrColumnTreeCause, c::kCause),       column(kStrColumnTreeEffect, c::kEffect),
                      column(kStrColumnTreeRbs, c::kRbs),           column(kStrColumnTreeStatus, c::kStatus),
                      column(kStrColumnTreeManageability, c::kManageability), column(kStrColumnTreeProximity, c::kProximity),
                      column(kStrColumnTreeStartDate, c::kStartDate), column(kStrColumnTreeEndDate, c::kEndDate),
                      column(kStrColumnTreeExposure, c::kExposure), column(kStrColumnTreeShowInQuantitative, c::kShowInQuantitative),
                      column(kStrColumnTreeQuantified, c::kQuantified)};
  RiskColumnTreeItem user = group(kStrColumnTreeUser);
  const UserFieldDefinitions& fields = register_.m_listUserFields;
  // Same numbering as in RiskRowWriter::Write, 221 plus the field's position; the two must stay in
  // step or a tick would govern another field's column.
  for (std::size_t i = 0; i < fields.size() && c::kUserFirst + static_cast<int>(i) <= c::kUserLast; ++i)
    user.children.push_back({fields[i].Name, c::kUserFirst + static_cast<int>(i), true, {}});
  tree_ = {general, pre, response, post, details, user};
  for (RiskColumnTreeItem& top : tree_) {
    // All six groups carry the id -1, so only the title passed with it tells them apart.
    top.checked = m_Columns.IsColumnShown(top.id, top.text);
    for (RiskColumnTreeItem& child : top.children) child.checked = m_Columns.IsColumnShown(child.id, child.text);
  }
}

// Only the tree changes here; the working set follows at the next Collect. A column's tick leaves
// its group's as it was, so the two may differ.
void CRiskRegisterColumns::SetChecked(RiskColumnTreeItem& item, bool checked) {
  item.checked = checked;
  if (item.id == -1)
    for (RiskColumnTreeItem& child : item.children) child.checked = checked;
}

void CRiskRegisterColumns::Collect() {
  // Without this a column hidden earlier and ticked since would stay hidden, as CollectInto never
  // writes a "shown" state.
  m_Columns.ColumnStates.clear();
  CollectInto(tree_, m_Columns);
}

void CRiskRegisterColumns::OnOK() {
  Collect();
  register_.m_Columns = m_Columns;
}

// The name is asked for first, so cancelling leaves the working set as it was before the call.
bool CRiskRegisterColumns::OnSave(IDefinitionDialogs& dialogs) {
  const std::optional<std::filesystem::path> path = dialogs.NameDefinition(DocTypeRiskRegisterColumns);
  if (!path) return false;
  Collect();
  return m_Columns.SaveToFile(*path, register_.m_pDoc->Context().Prompt());
}

bool CRiskRegisterColumns::OnLoad(IDefinitionDialogs& dialogs) {
  const std::optional<IDefinitionDialogs::Choice> choice = dialogs.SelectDefinition(DocTypeRiskRegisterColumns, false);
  if (!choice) return false;
  const bool loaded = m_Columns.LoadFromFile(choice->path, register_.m_pDoc->Context().Prompt());
  // Runs whether or not the load succeeded, so that the tree matches what the working set now
  // holds. Ticks not collected before the load are dropped.
  FillTree();
  return loaded;
}

}  // namespace quel
