/*
 * Keeps the register's in-memory lists: risks, user fields and the risk breakdown structure (RBS).
 * The lists own the risks and RBS entries, while activeRisk_ and the maps hold plain pointers into
 * them, so these must be cleared or rebuilt whenever their targets go away. Risks are looked up by
 * a pass over the list, RBS entries through the map by guid. The status filter decides which risks
 * count as shown, and GridRisks puts those in the order used for writing the document.
 */
#include <string>
#include <unordered_set>

#include "core/guid.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "register/risk_audit_item.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

// The number with leading zeros to at least `length` digits (0 to 9).
std::string RiskIdNumberText(long long number, int length) {
  // The sign comes on top of the width: 7 with length 4 gives "0007", -7 gives "-0007". A longer
  // number is not cut, so 12345 with length 3 stays "12345". A length of 0 or less adds no zeros.
  std::string digits = std::to_string(number < 0 ? -number : number);
  if (length > 9) length = 9;
  if (static_cast<int>(digits.size()) < length) digits.insert(0, static_cast<std::size_t>(length) - digits.size(), '0');
  return number < 0 ? "-" + digits : digits;
}

}  // namespace

// A given id is taken as it is, without a check against the list; callers can ask IsRiskIDUnique
// first. The returned reference stays valid while the list grows, because the list holds pointers,
// and ends when the risk is erased.
CQualitativeRisk& CRiskRegisterDlg::AddRisk(std::string_view id) {
  auto risk = std::make_unique<CQualitativeRisk>(context_);
  risk->ID = id.empty() ? NextRiskID() : std::string(id);
  risk->TakeSnapshot();
  m_listRisks.push_back(std::move(risk));
  UpdateMenu();
  return *m_listRisks.back();
}

// Moves the counter on, so every call uses up a number even if the caller drops the id. With
// prefix "R", length 3, number 1, step 1 and R001 and R002 taken, the result is R003 and the
// counter ends at 4.
std::string CRiskRegisterDlg::NextRiskID() {
  // One set of the ids in use, so that a dense run of ids costs one pass.
  std::unordered_set<std::string> taken;
  taken.reserve(m_listRisks.size());
  for (const auto& risk : m_listRisks) taken.insert(risk->ID);
  const auto candidate = [this] { return m_strRiskIDPref + RiskIdNumberText(m_nRiskIDNum, m_nRiskIDNumLen); };
  std::string id = candidate();
  // A step of 0 would never leave a taken id.
  const int step = m_nRiskIDInc != 0 ? m_nRiskIDInc : 1;
  while (taken.count(id) != 0) {
    m_nRiskIDNum += step;
    id = candidate();
  }
  // The configured step is added here, not the substitute: with a step of 0 the counter stays on
  // the id just given, and the next call moves past it only if a risk has taken it.
  m_nRiskIDNum += m_nRiskIDInc;
  return id;
}

// A risk already in the list makes its own id count as taken, so when renaming, compare with the
// current id first.
bool CRiskRegisterDlg::IsRiskIDUnique(std::string_view id) const { return FindRisk(id) == nullptr; }

CQualitativeRisk* CRiskRegisterDlg::FindRisk(std::string_view id) const {
  for (const auto& risk : m_listRisks)
    if (risk->ID == id) return risk.get();
  return nullptr;
}

void CRiskRegisterDlg::ClearRisks() {
  // Reset before the risks are destroyed, so that it does not point to a freed one.
  activeRisk_ = nullptr;
  m_listRisks.clear();
}

// The risk is found by its ID, not its address. Without `remove` it stays in the list, marked
// deleted and to be published as such; with it, the object is destroyed and `risk` may then refer
// to nothing. False means that the user did not answer Yes or that no risk has this ID.
bool CRiskRegisterDlg::DeleteRisk(const CQualitativeRisk& risk, bool /*refresh*/, bool ask, bool remove) {
  const std::string id = risk.ID;
  if (ask && ShowDocumentMessage(m_pDoc->Context(), Format(LoadResString(kStrDeleteRiskQuestion), id), PromptButtons::YesNo,
                                 PromptIcon::Question, PromptResult::Yes)
                     .result != PromptResult::Yes)
    return false;
  for (auto it = m_listRisks.begin(); it != m_listRisks.end(); ++it) {
    if ((*it)->ID != id) continue;
    (*it)->Status = kRiskDeleted;
    (*it)->PublishState = kPublishDelete;
    (*it)->TakeSnapshot();
    if (remove) {
      if (activeRisk_ == it->get()) activeRisk_ = nullptr;
      m_listRisks.erase(it);
    }
    return true;
  }
  return false;
}

void CRiskRegisterDlg::RecalcAllScores() {
  for (const auto& risk : m_listRisks) risk->RecalculateScores();
}

bool CRiskRegisterDlg::IsStatusShown(const CQualitativeRisk& risk) const {
  // Brings any status into 0 to 31, since C++ gives a negative remainder for a negative number and
  // a shift needs a count within the width: -1 becomes 31 and 33 becomes 1. A filter of 5 shows
  // statuses 0 and 2.
  const int status = ((risk.Status % 32) + 32) % 32;
  return ((1 << status) & m_nStatusFilter) != 0;
}

std::vector<CQualitativeRisk*> CRiskRegisterDlg::GridRisks() const {
  if (qualPage_ != nullptr) {
    // The grid's order, then any listed risk the grid has not shown yet
    // (added by a command): none is left out of the document.
    std::vector<CQualitativeRisk*> rows;
    // Also drops a risk that the grid names twice. Grid order C, A with a list of A, B, C, all
    // shown, gives C, A, B.
    std::unordered_set<const CQualitativeRisk*> listed;
    for (CQualitativeRisk* risk : qualPage_->RiskOrder())
      if (IsStatusShown(*risk) && listed.insert(risk).second) rows.push_back(risk);
    for (const auto& risk : m_listRisks)
      if (IsStatusShown(*risk) && listed.count(risk.get()) == 0) rows.push_back(risk.get());
    return rows;
  }
  std::vector<CQualitativeRisk*> rows;
  for (const auto& risk : m_listRisks)
    if (IsStatusShown(*risk)) rows.push_back(risk.get());
  return rows;
}

// The map points at the list's own elements, so rebuild it after a change that can move or remove
// them. If two fields share an ID, the later one wins.
void CRiskRegisterDlg::RebuildUserFieldMap() {
  m_mapUserFields.clear();
  for (CUserField& field : m_listUserFields) m_mapUserFields[field.ID] = &field;
}

CUserField* CRiskRegisterDlg::FindUserField(std::string_view name) {
  for (CUserField& field : m_listUserFields)
    if (field.Name == name) return &field;
  return nullptr;
}

void CRiskRegisterDlg::RebuildRBSMap() {
  m_mapRBS.clear();
  for (const auto& entry : m_listRBS) m_mapRBS[entry->guid] = entry.get();
}

CRiskRBS* CRiskRegisterDlg::FindRBS(std::string_view guid) const {
  const auto found = m_mapRBS.find(std::string(guid));
  return found != m_mapRBS.end() ? found->second : nullptr;
}

// Climbs from the entry to its ancestors and puts each description in front: "Site" below
// "External" gives "External.Site". The climb ends where a parent guid is not in the map; an
// unknown guid gives an empty path.
std::string CRiskRegisterDlg::GetRBSPath(std::string_view guid) const {
  std::string path;
  // An imported structure may link an entry to itself or make a ring of
  // parents: the path stops at an entry already passed.
  std::unordered_set<const CRiskRBS*> visited;
  for (const CRiskRBS* entry = FindRBS(guid); entry != nullptr && visited.insert(entry).second;
       entry = FindRBS(entry->parentGuid)) {
    if (!path.empty()) path.insert(0, ".");
    path.insert(0, entry->description);
  }
  return path;
}

// Builds the path of one entry after another until one matches, so the cost grows with the list
// and the depth. The first match wins, and no match gives an empty guid.
std::string CRiskRegisterDlg::FindRBSGuidByPath(std::string_view path) const {
  for (const auto& entry : m_listRBS)
    if (GetRBSPath(entry->guid) == path) return entry->guid;
  return {};
}

void CRiskRegisterDlg::ClearRBS() {
  // The map goes first, as its pointers lead into the list.
  m_mapRBS.clear();
  m_listRBS.clear();
}

// Makes a structure only when there is none yet. Each distinct RBS text becomes one entry holding
// the whole text, not split at its dots, and risks with the same text share its guid.
void CRiskRegisterDlg::BuildRBSFromRisks() {
  if (!m_listRBS.empty()) return;
  for (const auto& risk : m_listRisks) {
    if (risk->RBS.empty()) continue;
    CRiskRBS* entry = FindRBSByPath(risk->RBS);
    if (entry == nullptr) {
      m_listRBS.push_back(std::make_unique<CRiskRBS>(NewGuidText(), risk->RBS, ""));
      entry = m_listRBS.back().get();
      // FindRBS sees the map and not the list, so the entry is registered before the next risk is
      // handled.
      m_mapRBS[entry->guid] = entry;
    }
    risk->RBSGUID = entry->guid;
  }
  RebuildRBSMap();
}

}  // namespace quel
