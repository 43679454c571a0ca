#pragma once
// The engine half of the "Auto Progress" dialog that Set Data Date opens
// with "Use Auto Progress": the tasks the new data date overtakes, the
// user's ticks and options, and on OK the progress of the ticked tasks up
// to that date (actual dates, remaining durations, actual units, risks
// shrunk or switched off), each task one record inside the data-date undo
// record, with a log of the changes offered at the end.
#include <string>
#include <vector>

namespace quel {

class CBrenmoDoc;
class CRisk;
class CUndoTimeNow;

inline constexpr int kProgressNoAction = 0;
inline constexpr int kProgressApplyActuals = 1;

// The log's name in the user's working-files folder.
inline constexpr const char* kAutoProgressLogName = "QuellarionAutoProgressChanges.txt";

class CProgressUpdate {
 public:
  struct Item {
    int task = -1;
    // "   ID - Description".
    std::string text;
    bool ticked = false;
  };

  // Lists the tasks and reads the settings (profile "AutoProgressUpdate").
  // The records it makes go to `undo` (may be null: none are kept).
  CProgressUpdate(CBrenmoDoc& plan, int newDataDate, CUndoTimeNow* undo);

  // No task to list: the dialog ends at once with OK, storing nothing.
  bool IsEmpty() const { return items_.empty(); }
  const std::vector<Item>& GetItems() const { return items_; }
  void SetTicked(std::size_t item, bool ticked);

  // -1 none, kProgressNoAction or kProgressApplyActuals.
  int GetAction() const { return action_; }
  void SetAction(int action) { action_ = action; }
  // The list, the three options and "Select All" follow the action.
  bool AreOptionsEnabled() const { return action_ == kProgressApplyActuals; }
  bool applyResources = true;
  bool adjustDurationRisk = true;
  bool adjustResourceRisk = true;

  // "Select All" ticks or unticks every item; the caption it shows next.
  std::string ToggleSelectAll();
  std::string GetSelectAllCaption() const;

  // OK: false, with the reason shown, while the dialog stays open; true once
  // the ticked tasks are updated, the settings stored and the log offered.
  bool OnOk();

  // The heading lines and the task blocks, as the log file holds them.
  std::vector<std::string> BuildLogLines() const;
  // The task blocks gathered by OnOk.
  const std::vector<std::string>& GetChangesLog() const { return log_; }

  // Multiplies the duration-valued numbers of the risk's distribution
  // (parameters 0, 1, 2, 4, 5 and 8 and every point's value).
  static void ScaleRisk(CRisk& risk, double factor);

 private:
  struct Snapshot {
    int start = 0;
    int finish = 0;
    int actualStart = 0;
    int actualFinish = 0;
  };
  void Apply();
  void UpdateTask(int task, const Snapshot& snapshot, bool firstPass, int summaryRemaining);
  void UpdateAssignments(int task, double fraction, int basis, bool inProgress, bool finishedNow);
  // Scales the risk and notes the change in the line `format` (%s = the
  // old and new texts, after `name` when given).
  void ScaleRiskNoted(int risk, double fraction, unsigned int format, const std::string* name);
  void WriteSettings() const;
  void OfferLog() const;

  CBrenmoDoc& plan_;
  int newDataDate_;
  CUndoTimeNow* undo_;
  std::vector<Item> items_;
  int action_ = kProgressApplyActuals;
  bool selectAll_ = false;
  std::vector<std::string> log_;
  std::vector<std::string> pending_;
};

}  // namespace quel
