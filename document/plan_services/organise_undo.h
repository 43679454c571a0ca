#pragma once
// The undo record of Organise: the removed summaries with what belongs to
// them (notes, user values, risks, monitor definitions), each task's place
// in the tree, organise key and bookmark, and the plan's organise list,
// kept structure and organised flag, all as they were before.
#include <memory>
#include <string>
#include <vector>

#include "document/editing/undo/undo_bases.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_services/plan_organise.h"

namespace quel {

class CUndoDeleteTask;

class CUndoOrganise final : public CUndoPlan {
 public:
  // Before the organisation. placement: how Undo takes out the generated
  // summaries and writes the hierarchy links back (the result is the same).
  CUndoOrganise(CBrenmoDoc& plan, OrganiseMode mode, LinkPlacement placement = LinkPlacement::OnePass);
  ~CUndoOrganise() override;

  // Takes the organise field list the organisation ran with.
  void SaveAfterState() override;
  int GetSize() const override;
  bool Undo() override;
  // Organises again in the same mode, by the same fields.
  bool Redo() override;

 private:
  struct TaskState {
    std::string parentId;
    std::string groupCode;
    std::string organiseParent;
    bool bookmark = false;
  };

  // Takes out the tasks from `first` on (the generated summaries).
  bool RemoveTasksFrom(int first);

  OrganiseMode mode_;
  LinkPlacement placement_;
  std::vector<std::unique_ptr<CUndoDeleteTask>> removed_;  // ascending task order
  std::vector<TaskState> tasks_;
  std::vector<CFieldName> fields_;
  std::vector<CFieldName> fieldsAfter_;
  std::vector<OrganiseTaskEntry> kept_;
  bool hadOrganiseText_ = false;
  std::string organiseText_;
};

}  // namespace quel
