/*
 * Gives the MPX tests their view of an import's outcome: whether a plan is left open, what was
 * warned, and how tasks, links and parents read as plain texts. The lookups by ID go through
 * TaskById, so an unknown ID fails the test there.
 */
#include "tests/exchange/mpx/mpx_test_support.h"

#include <gtest/gtest.h>

#include "core/text_format.h"
#include "exchange/mpx/mpx_import_driver.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"

namespace quel {

void MpxImportRun::RegisterMpxReaderForTests(ImportReaders& readers) { RegisterMpxReader(readers); }

bool MpxImportRun::HasPlanLeft() const {
  const FakeImportHost& host = const_cast<ImportTestContext&>(test_).Host();
  return host.plans.size() > host.closed.size();
}

std::string MpxImportRun::AllWarnings() const {
  std::string all;
  for (const std::string& warning : warnings_) all += warning + "\n";
  return all;
}

const CTask& TaskById(CBrenmoDoc& plan, const std::string& id) {
  int index = -1;
  if (!plan.FindTaskIndexById(id, index)) {
    ADD_FAILURE() << "no task " << id;
    // ADD_FAILURE lets the test go on, so a reference is still due; the static empty task outlives
    // the call.
    static const CTask none;
    return none;
  }
  return *plan.GetTask(index);
}

std::vector<std::string> PredecessorTexts(CBrenmoDoc& plan, const std::string& id) {
  std::vector<std::string> texts;
  const CTask& task = TaskById(plan, id);
  for (int l = 0; l < task.PredecessorCount; ++l) {
    const CLink* link = plan.GetLink(task.FirstLink + l);
    // Hierarchy links stand in the same list and are left out.
    if (link == nullptr || IsHierarchyLinkKind(link->Kind)) continue;
    texts.push_back(Format("%s %d %d", plan.GetTask(link->Task)->ID, link->Kind, link->Lag));
  }
  return texts;
}

std::string ParentId(CBrenmoDoc& plan, const std::string& id) {
  int parent = -1;
  if (!TaskById(plan, id).GetParentIndex(parent)) return {};
  return plan.GetTask(parent)->ID;
}

}  // namespace quel
