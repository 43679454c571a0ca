#pragma once
// The undo record of Organise: the removed summaries with what belongs to
// them (notes, user values, risks, monitor definitions), each task's place
// in the tree, organise key and bookmark, and the plan's organise list,
// kept structure and organised flag, all as they were before.
#include <memory>
#include <string>
#include <vector>

#include "document/editing/undo_bases.h"
#include "document/files/plan_file_parts.h"
#include "document/plan_services/plan_organise.h"

namespace quel {

class CUndoDeleteTask;

class CUndoOrganise final : public CUndoPlan {
 public:
  // Before the organisation.
  CUndoOrganise(CBrenmoDoc& plan, OrganiseMode mode);
  ~CUndoOrganise() override;

  int GetSize() const override;
  bool Undo() override;
  // Organises again in the same mode.
  bool Redo() override;

 private:
  struct TaskState {
    std::string parentId;
    std::string groupCode;
    std::string organiseParent;
    bool bookmark = false;
  };

  OrganiseMode mode_;
  std::vector<std::unique_ptr<CUndoDeleteTask>> removed_;  // ascending task order
  std::vector<TaskState> tasks_;
  std::vector<CFieldName> fields_;
  std::vector<OrganiseTaskEntry> kept_;
  bool hadOrganiseText_ = false;
  std::string organiseText_;
};

}  // namespace quel
