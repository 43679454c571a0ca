/*
 * Turns the stored task list text into rows, changes them and writes them back as XML.
 * FillFromDocument and SyncDocument replace rows_ as a whole, SetGraph changes one choice in
 * place, and WriteDocument reads the rows without touching them. withGraphs_ decides whether
 * Checks is read and written, so a list without graphs loads its choices as false.
 */
#include "reports/summary/risk_summary_task_list.h"

#include <unordered_set>

#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {

namespace {

// Each position is an index into SummaryTaskRow::graphs, so the order has to follow
// SummaryTaskGraph.
constexpr std::array<std::string_view, kSummaryGraphCount> kSummaryGraphNames{"Finish", "Cost", "DurSen",
                                                                               "CostSen"};

}  // namespace

void RiskSummaryTaskList::SetGraph(std::size_t row, int graph, bool wanted) {
  // Both at calls throw std::out_of_range on a bad index; a negative graph becomes a huge size_t
  // in the cast and is caught too.
  rows_.at(row).graphs.at(static_cast<std::size_t>(graph)) = wanted;
}

void RiskSummaryTaskList::FillFromDocument(std::string_view text, const std::vector<std::string>& planIds) {
  // Cleared before the text is checked, so unreadable text leaves an empty list and not the old
  // rows.
  rows_.clear();
  CXmlDocumentWrapper document;
  if (text.empty() || !document.LoadXml(text)) return;
  const CXmlNodeWrapper root = document.GetRoot();
  if (!root.IsValid()) return;
  const std::unordered_set<std::string> known(planIds.begin(), planIds.end());
  CXmlNodeListWrapper tasks = root.SelectNodes("Tasks/Task");
  for (int i = 0; i < tasks.GetCount(); ++i) {
    const CXmlNodeWrapper task = tasks.GetItem(i);
    SummaryTaskRow row;
    row.id = task.GetChildText("ID");
    // An ID stored twice gives two rows here; SyncDocument later keeps the first of them.
    if (!known.contains(row.id)) continue;
    const CXmlNodeWrapper checks = task.FindNode("Checks");
    for (std::size_t g = 0; g < kSummaryGraphNames.size(); ++g)
      row.graphs[g] = withGraphs_ && checks.IsValid() && checks.GetChildText(kSummaryGraphNames[g]) == "1";
    rows_.push_back(std::move(row));
  }
}

std::string RiskSummaryTaskList::WriteDocument() const {
  CXmlDocumentWrapper document;
  document.LoadXml("<?xml version='1.0'?><RiskOutput/>");
  CXmlNodeWrapper root = document.GetRoot();
  CXmlNodeWrapper tasks = root.AppendChildElement("Tasks");
  for (const SummaryTaskRow& row : rows_) {
    CXmlNodeWrapper task = tasks.AppendChildElement("Task");
    task.SetChildText("ID", row.id);
    if (!withGraphs_) continue;
    CXmlNodeWrapper checks = task.AppendChildElement("Checks");
    for (std::size_t g = 0; g < kSummaryGraphNames.size(); ++g)
      checks.SetChildText(kSummaryGraphNames[g], row.graphs[g] ? "1" : "0");
  }
  return document.GetXml();
}

void RiskSummaryTaskList::SyncDocument(const std::vector<std::string>& picked) {
  const std::unordered_set<std::string> wanted(picked.begin(), picked.end());
  std::vector<SummaryTaskRow> rows;
  std::unordered_set<std::string> listed;
  // insert().second is true only for the first row of an ID, which drops repeats. Rows A, B, C
  // with C, D, A, D picked become A, C, D.
  for (SummaryTaskRow& row : rows_)
    if (wanted.contains(row.id) && listed.insert(row.id).second) rows.push_back(std::move(row));
  for (const std::string& id : picked)
    if (listed.insert(id).second) rows.push_back(SummaryTaskRow{id, {true, true, true, true}});
  rows_ = std::move(rows);
}

std::vector<std::string> PickedSummaryTasks(const std::vector<std::string>& chosen,
                                            const std::vector<std::string>& planIds) {
  const std::unordered_set<std::string> known(planIds.begin(), planIds.end());
  std::vector<std::string> picked;
  // Walked backwards: chosen 3, 9, 5 with 9 not in the plan gives 5, 3. Repeated IDs pass through.
  for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
    if (known.contains(*it)) picked.push_back(*it);
  return picked;
}

}  // namespace quel
