#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class CBrenmoDoc;
class CTaskFields;

// How the sheet column through which a user-field value was typed shows
// Code values (TaskFieldColumn::format): a column that shows each code with
// its description ("code - description") takes typed code texts; any other
// column takes codes.
inline constexpr int kCodeColumnShowsCode = 0;
inline constexpr int kCodeColumnShowsDescription = 1;

// User-field values of many tasks set at once, as a file reader sets them:
// each text is checked and brought to its stored form when it is set, as
// CBrenmoDoc::SetTaskUserFieldText and SetTaskUserFieldInt do, and the
// tasks get them on Commit (or when the batch ends), each task's values in
// one pass. One-by-one calls would move a task's later values for each
// value added in front of them. The plan's values read as before until
// Commit; tasks and fields must not be removed before it.
class TaskUserFieldBatch {
 public:
  explicit TaskUserFieldBatch(CBrenmoDoc& plan);
  TaskUserFieldBatch(const TaskUserFieldBatch&) = delete;
  TaskUserFieldBatch& operator=(const TaskUserFieldBatch&) = delete;
  ~TaskUserFieldBatch() { Commit(); }

  // As CBrenmoDoc::SetTaskUserFieldText on the task of that index (its
  // result); a later value of the same task and field wins.
  int SetText(int task, int fieldId, std::string_view text, bool codeCheck);
  // As CBrenmoDoc::SetTaskUserFieldInt.
  void SetInt(int task, int fieldId, int value);
  // Room for about this many more values with this many bytes of text in
  // all, so that a reader that knows its row count spares the lists their
  // growth. Changes nothing the batch holds.
  void Reserve(std::size_t values, std::size_t textBytes);
  // Gives the tasks the values set so far.
  void Commit();

 private:
  // A value waiting for Commit: its stored text lies in `texts_`, so that
  // setting one makes no string of its own and the list grows by plain
  // copies.
  struct Pending {
    std::uint32_t task = 0;
    std::uint32_t field = 0;
    // Where the stored text lies in `texts_`; empty: the task's value is
    // removed.
    std::size_t offset = 0;
    std::size_t length = 0;
  };
  void Add(int task, int fieldId, std::string_view stored);

  CBrenmoDoc& plan_;
  // The plan's field list, which stays where it is while the plan lives.
  const CTaskFields& fields_;
  std::vector<Pending> pending_;
  std::string texts_;
  // The stored form of the value being set, kept for its capacity.
  std::string scratch_;
};

}  // namespace quel
