#pragma once
// The working state of one task pass of the MPX reader.
#include <string>
#include <vector>

namespace quel {

// A user field every task gets: name, user-field type and task field position.
struct MspUserField {
  std::string name;
  int type = 0;
  int position = 0;
};

// A three-point duration read for a task, set once the pass knows which
// tasks are summaries.
struct MpxDurationTriple {
  int task = 0;
  int minimum = 0;
  int mostLikely = 0;
  int maximum = 0;
};

struct MpxOpenOutlineTask {
  int level = 0;
  int task = 0;
};

struct MpxOutlineState {
  // Sized by the number of task records: the deepest level is one more.
  std::vector<int> parents;
  // The tasks that can still take children, levels rising.
  std::vector<MpxOpenOutlineTask> open;
  int lastTask = -1;
  // 1 from the first task of level 0 on: such files count from 0.
  int levelOffset = 0;
  int projectCalendar = 0;
  // Only then can an ID be taken by a task the file did not make.
  bool planHadTasks = false;
  std::vector<MspUserField> userFields;
  // Set once the first task made every user field.
  std::string userFieldsMade;
  std::vector<MpxDurationTriple> risks;
};

}  // namespace quel
