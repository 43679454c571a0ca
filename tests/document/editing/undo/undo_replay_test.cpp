// Every recorded command undone and redone: the plan's native stream must
// be the one from before the command after Undo and the one from after it
// after Redo, for one command and for random sequences of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "document/editing/undo/undo_list.h"
#include "tests/document/editing/undo_command_table.h"

namespace quel {
namespace {

// Where two streams first differ, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
  // If one stream is the beginning of the other, the loop stops at the shorter length and that is
  // reported as the difference.
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "equal";
  std::string text = "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at " +
                     std::to_string(i) + ":";
  // Prints from 16 bytes before the difference to 15 after it: for i = 20, bytes 4 to 35. Below 16
  // it starts at 0, because the unsigned subtraction would wrap. The cast prints bytes above 127
  // as positive numbers.
  for (std::size_t k = i >= 16 ? i - 16 : 0; k < i + 16 && k < a.size(); ++k) text += " " + std::to_string(static_cast<unsigned char>(a[k]));
  text += " /";
  for (std::size_t k = i >= 16 ? i - 16 : 0; k < i + 16 && k < b.size(); ++k) text += " " + std::to_string(static_cast<unsigned char>(b[k]));
  return text;
}

class UndoReplay : public UndoPlanTest, public ::testing::WithParamInterface<UndoCommand> {};

TEST_P(UndoReplay, UndoGivesTheStreamBeforeAndRedoTheStreamAfter) {
  // Streams of the starting state are taken with Stream() and those of the changed state with
  // Stream(false). Two streams that are compared must be taken the same way.
  const std::string before = Stream();
  GetParam().run(*this);
  // OnUndo takes back one step, so a command that left two would be only half undone below.
  ASSERT_EQ(History().GetUndoCount(), 1) << "one step";
  const std::string after = Stream(false);
  // Without this a command that did nothing would pass every comparison. The == inside EXPECT_TRUE
  // keeps the raw bytes out of the message, which EXPECT_EQ would print.
  ASSERT_TRUE(before != after) << "the command changed nothing";

  plan->OnUndo();
  ASSERT_EQ(History().GetRedoCount(), 1);
  const std::string undone = Stream();
  EXPECT_TRUE(undone == before) << "after Undo: " << FirstDifference(before, undone);
  plan->OnRedo();
  ASSERT_EQ(History().GetUndoCount(), 1);
  const std::string redone = Stream(false);
  EXPECT_TRUE(redone == after) << "after Redo: " << FirstDifference(after, redone);
  // A second Undo shows that the record still holds its old state after a Redo.
  plan->OnUndo();
  EXPECT_TRUE(Stream() == before) << "after a second Undo";
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryCommand, UndoReplay, ::testing::ValuesIn(undo_commands::All()),
                         [](const ::testing::TestParamInfo<UndoCommand>& param) { return param.param.name; });

class UndoSequence : public UndoPlanTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(UndoSequence, NCommandsUndoneNTimesGiveTheStartAndRedoneTheEnd) {
  // Far above what seven steps need. With a small limit the oldest would be dropped and the count
  // check would fail.
  context.GetProfile().WriteProfileInt("Undo", "Buffer Size", 100000);
  // Distinct commands in random order, ending with one that deletes or
  // renames (the others name tasks by ID).
  std::vector<UndoCommand> commands;
  std::vector<UndoCommand> structural;
  for (UndoCommand& command : undo_commands::All()) {
    const std::string name = command.name;
    const bool last = name == "DeleteTasks3And5" || name == "DeleteTaskWithItsSuccessors" || name == "DeleteMonitor" ||
                      name == "Dissolve" || name == "TaskId";
    (last ? structural : commands).push_back(std::move(command));
  }
  std::mt19937 random(GetParam());
  std::shuffle(commands.begin(), commands.end(), random);
  // Needs at least six commands that are not structural: resize would fill a shorter list with
  // empty ones, whose run cannot be called.
  commands.resize(6);
  commands.push_back(structural[random() % structural.size()]);
  const std::string start = Stream();
  const int kSteps = static_cast<int>(commands.size());
  std::vector<std::string> names;
  for (const UndoCommand& command : commands) {
    names.push_back(command.name);
    command.run(*this);
  }
  // The names are printed because the seed alone does not tell which commands ran, and
  // std::shuffle may order them differently in another standard library.
  ASSERT_EQ(History().GetUndoCount(), kSteps) << ::testing::PrintToString(names);
  const std::string end = Stream(false);
  for (int i = 0; i < kSteps; ++i) plan->OnUndo();
  const std::string undone = Stream();
  EXPECT_TRUE(undone == start) << ::testing::PrintToString(names) << " " << FirstDifference(start, undone);
  for (int i = 0; i < kSteps; ++i) plan->OnRedo();
  EXPECT_TRUE(Stream(false) == end) << ::testing::PrintToString(names);
}

// The end is excluded, so the seeds are 1 to 8.
INSTANTIATE_TEST_SUITE_P(Seeds, UndoSequence, ::testing::Range(1u, 9u));

}  // namespace
}  // namespace quel
