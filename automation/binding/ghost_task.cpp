#include "automation/binding/ghost_task.h"

#include <utility>

#include "automation/binding/task_wrapper.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

CGhostTask::CGhostTask() = default;
CGhostTask::~CGhostTask() = default;

CGhostTask::CGhostTask(const CGhostTask& other)
    : document_(other.document_),
      wrapper_(std::make_unique<CTaskWrapper>(other.index_, other.document_)),
      index_(other.index_) {
  ReadKey();
}

void CGhostTask::Init(int index, PlanDocumentRef document) {
  document_ = std::move(document);
  index_ = index;
  if (wrapper_)
    wrapper_->Init(index_, document_);
  else
    wrapper_ = std::make_unique<CTaskWrapper>(index_, document_);
  ReadKey();
}

void CGhostTask::InitFrom(const CGhostTask& other) { Init(other.index_, other.document_); }

void CGhostTask::ReadKey() {
  const CTask* task = ReadTask();
  key_ = task ? task->ID : std::string();
}

void CGhostTask::SetIndex(int index) {
  index_ = index;
  if (wrapper_) wrapper_->SetIndex(index);
}

CTask* CGhostTask::GetTask() const {
  CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr || index_ < 0 || index_ >= plan->GetTaskCount()) return nullptr;
  return plan->GetTask(index_);
}

const CTask* CGhostTask::ReadTask() const {
  const CBrenmoDoc* plan = document_.Get();
  // The store's checked read: the object model checks its tasks at every
  // call, so one bounds test and no stamp.
  return plan != nullptr ? plan->GetRecords().TryGetTask(index_) : nullptr;
}

bool CGhostTask::Revalidate() {
  CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr || index_ < 0) return false;
  const PlanRecords& records = std::as_const(*plan).GetRecords();
  if (index_ >= records.GetTaskCount()) SetIndex(0);
  const CTask* task = records.TryGetTask(index_);
  if (task != nullptr && task->ID == key_) return true;
  // One hash lookup, never a walk of the table: the first task of the ID in
  // table order, as a search from the top would find it.
  int found = -1;
  if (key_.empty() || !plan->GetRecords().LookupFirstTaskIndex(key_, found)) return false;
  SetIndex(found);
  return true;
}

}  // namespace quel
