#pragma once
// The handle through which every task-level automation object reaches its
// task: the plan, the task's ID as the key and its last known index, and the
// one task wrapper that carries the guarded operations. Tasks move (inserts,
// deletes, reorders) while a client holds the object, so before each use
// the handle checks the remembered index and, on a miss, finds the task
// again by its ID through the plan's hashed ID index. A task whose ID
// changed through another object, or that was deleted, is no longer found.
#include <memory>
#include <string>

#include "automation/binding/plan_document_ref.h"

namespace quel {

class CTask;
class CTaskWrapper;

class CGhostTask {
 public:
  CGhostTask();
  virtual ~CGhostTask();
  // A new wrapper on the same task; the key is read again from the task.
  CGhostTask(const CGhostTask& other);
  CGhostTask& operator=(const CGhostTask&) = delete;

  // Binds to the task at `index`; an existing wrapper is re-bound (its
  // error number cleared), else one is made. The key is that task's ID.
  void Init(int index, PlanDocumentRef document);
  void InitFrom(const CGhostTask& other);
  // True when the task is found, at the remembered index or by its ID.
  bool Revalidate();
  int GetIndex() const { return index_; }
  // The collection moves its members when tasks shift.
  void SetIndex(int index);
  // The record at the remembered index, without revalidation; null when the
  // plan closed or the index is outside the table.
  CTask* GetTask() const;
  // The same for reading: nothing is stamped as written (the object model
  // checks its tasks at every call).
  const CTask* ReadTask() const;
  // Null before Init; does not revalidate.
  CTaskWrapper* GetWrapper() const { return wrapper_.get(); }
  CBrenmoDoc* GetDocument() const { return document_.Get(); }
  const PlanDocumentRef& GetDocumentRef() const { return document_; }
  const std::string& GetKey() const { return key_; }

 private:
  void ReadKey();

  PlanDocumentRef document_;
  std::string key_;
  std::unique_ptr<CTaskWrapper> wrapper_;
  int index_ = -1;
};

// The number and text of every task object whose task is gone.
inline constexpr int kErrorTaskNotValid = 5100;

}  // namespace quel
