#pragma once
// The handle of one ResourceAssignment object: the task that owns the
// assignment (the task part, followed by its ID), the assigned resource as
// the key and the assignment's position in the task's resource
// assignments. Before each use the task is found again, then the record at
// the remembered position when it still names the key's resource, else the
// first of the task's assignments that does.
//
// The key follows its resource through deletions of resources before it
// (which lower every index naming a later resource) and through renames: it
// is checked by the resource's name, then by its unique number, so that an
// assignment object never lands on the assignment of a resource that moved
// into the removed one's place.
#include <memory>
#include <string>

#include "automation/binding/ghost_task.h"

namespace quel {

class CResAssWrapper;
class PlanRecords;
struct CAssignment;

class CGhostResAss : public CGhostTask {
 public:
  CGhostResAss();
  // The task part a copy of the owning task's handle.
  explicit CGhostResAss(const CGhostTask& task);
  ~CGhostResAss() override;
  CGhostResAss(const CGhostResAss&) = delete;
  CGhostResAss& operator=(const CGhostResAss&) = delete;

  // The task part is bound first; `position` counts within the task's
  // resource assignments.
  void SetAssignment(const CAssignment& assignment, int position);
  // The task found again, then its assignment of the key's resource.
  bool IsValid();
  bool FindAssignment();
  // The record found by the last successful search; null otherwise.
  const CAssignment* GetAssignment() const;
  // The key's resource as last found: its index and name.
  int GetResourceIndex() const { return resource_; }
  const std::string& GetResourceName() const { return resourceId_; }
  // The assignment's position in the task's assignments as last found.
  int GetPosition() const { return position_; }
  // Null when the assignment is not found; otherwise aimed at its record.
  CResAssWrapper* GetResAssWrapper();

 private:
  // Moves the key to where its resource is now; false once it is gone.
  bool FindResource(const PlanRecords& records);

  int resource_ = -1;
  std::string resourceId_;
  int resourceNumber_ = 0;
  int position_ = -1;
  int record_ = -1;
  std::unique_ptr<CResAssWrapper> wrapper_;
};

}  // namespace quel
