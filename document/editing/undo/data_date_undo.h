#pragma once
// Undo records of Set Data Date: the data date itself, the progress the
// automatic update gave each task, and each task's interim dates turned
// into actual dates. The data-date record owns the others and runs one time
// analysis when it replays.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "document/editing/undo/undo_bases.h"

namespace quel {

// One task's interim dates turned into actual ones: seven values of the
// task record before and after (remaining duration, nudged date, actual
// start and finish, interim actual start and finish, interim remaining
// duration), written straight back into the record.
class CUndoInterimDates final : public CUndoPlan {
 public:
  CUndoInterimDates(CBrenmoDoc& document, int task);
  void SaveAfterState() override { after_ = Read(); }

  int GetSize() const override;
  // Both roll the summary dates up; the analysis is the owner's.
  bool Undo() override { return Write(before_); }
  bool Redo() override { return Write(after_); }

 private:
  using Values = std::array<int, 7>;
  Values Read() const;
  bool Write(const Values& values);

  int task_;
  Values before_{};
  Values after_{};
};

// One task's progress as the automatic update gave it: the texts of Actual
// Start, Actual Finish, Remaining Duration, the actual units, the duration
// risk and the resource risks, written back through the field writer in
// that order with the analysis held off until all six are written. The
// writer's own rules for actual dates also move the interim dates, the
// nudged date and the entered percent complete, which the update leaves
// as they are, and the update rescales the units assigned of spread
// assignments, which no text holds: those are kept beside the texts and
// put back after them.
class CUndoProgressTasks final : public CUndoPlan {
 public:
  CUndoProgressTasks(CBrenmoDoc& document, int task);
  void SaveAfterState() override { after_ = Read(); }

  int GetSize() const override;
  bool Undo() override { return Write(before_); }
  bool Redo() override { return Write(after_); }

  int GetTask() const { return task_; }

 private:
  struct State {
    std::array<std::string, 6> texts;
    int interimStart = 0;
    int interimFinish = 0;
    int nudgeDate = 0;
    double enteredPercent = 0.0;
    // The units assigned of each of the task's assignments, in order.
    std::vector<double> assigned;
  };
  State Read() const;
  bool Write(const State& state);

  int task_;
  State before_;
  State after_;
};

// Set Data Date: the date before and after, with the progress and interim
// records made on the way.
class CUndoTimeNow final : public CUndoPlan {
 public:
  CUndoTimeNow(CBrenmoDoc& document, int dataDateBefore);
  ~CUndoTimeNow() override;
  // Reads the plan's data date.
  void SaveAfterState() override;

  int GetSize() const override;
  // Takes back the interim records (newest first), the date and the
  // progress records (newest first), then one time analysis.
  bool Undo() override;
  // The date, the progress and the interim records in the order they were
  // made, then one time analysis.
  bool Redo() override;

  void AddProgressRecord(std::unique_ptr<CUndoProgressTasks> record);
  void AddInterimRecord(std::unique_ptr<CUndoInterimDates> record);
  bool HasProgressRecords() const { return !progress_.empty(); }
  bool HasInterimRecords() const { return !interim_.empty(); }
  const std::vector<std::unique_ptr<CUndoProgressTasks>>& GetProgressRecords() const { return progress_; }
  int GetDateBefore() const { return dateBefore_; }
  int GetDateAfter() const { return dateAfter_; }

 private:
  int dateBefore_;
  int dateAfter_;
  std::vector<std::unique_ptr<CUndoProgressTasks>> progress_;
  std::vector<std::unique_ptr<CUndoInterimDates>> interim_;
};

}  // namespace quel
