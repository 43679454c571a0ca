/*
 * Works out an image number from type and state, with finished outranking the rest; type 2,
 * critical and started gives 2 + 8 + 14 = 24.
 */
#include "document/task_select/task_image_rule.h"

#include "model/records/task_record.h"

namespace quel {

int TaskImageIndex(int type, bool critical, bool started, bool finished) {
  if (type < 0 || type > 5) type = 0;
  if (finished) return type + 29;
  return type + (critical ? 8 : 1) + (started ? 14 : 0);
}

int TaskImageIndex(const CTask& task) {
  return TaskImageIndex(task.TaskType, task.Critical != 0, task.ActualStart != 0, task.ActualFinish != 0);
}

}  // namespace quel
