#pragma once
// Whether a view's task list has followed every task added to or deleted
// from the plan since it was last rebuilt: the document tells each list of
// the tasks it adds and deletes, while loads, imports and bulk edits change
// the plan without telling them.
#include "document/editing/tasks/task_add_view_lists.h"

namespace quel {

class NoticedTaskCount {
 public:
  void Hear(int code) {
    if (code == kTaskChangeInserted || code == kTaskChangeAppended) ++added_;
    if (code == kTaskChangeDeleted || code == kTaskChangeDeletedInRebuild) ++deleted_;
  }
  // The list was rebuilt over a plan of this many tasks.
  void Listed(int planTasks) {
    listed_ = planTasks;
    added_ = deleted_ = 0;
  }
  bool Follows(int planTasks) const { return listed_ >= 0 && listed_ + added_ - deleted_ == planTasks; }

 private:
  int listed_ = -1;  // never rebuilt
  int added_ = 0;
  int deleted_ = 0;
};

}  // namespace quel
