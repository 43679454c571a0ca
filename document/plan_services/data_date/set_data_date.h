#pragma once
// The engine half of the Set Data Date dialog: the chosen date, today's
// date for "Set to Today's Date", the remembered "Use Auto Progress" choice
// and the checks of OK. With Auto Progress on, OK asks the progress update
// (CProgressUpdate) in its own dialog; Cancel there keeps the dialog open.
#include <functional>
#include <string>
#include <string_view>

namespace quel {

class CBrenmoDoc;
class CProgressUpdate;
class CUndoTimeNow;

// Shows the automatic progress update; true when it closed with OK.
using ProgressUpdateDialog = std::function<bool(CProgressUpdate& dialog)>;

// The dialog template of the automatic progress update request.
inline constexpr int kProgressUpdateDialogId = 2556;

class CTimeNow {
 public:
  // Opens on the plan's data date; reads the "Use Auto Progress" choice
  // (profile "AutoProgressUpdate", "AutoProgress", default on).
  explicit CTimeNow(CBrenmoDoc& plan);

  int GetChosenDate() const { return chosenDate_; }
  // The date control's text: the chosen date in the plan's format.
  std::string GetDateText() const;
  // Today as a plan time; 0 when today is not on the plan's time axis, and
  // "Set to Today's Date" is then disabled.
  int GetToday() const { return today_; }
  bool IsSetToTodayEnabled() const { return today_ != 0; }
  bool GetUseAutoProgress() const { return useAutoProgress_; }
  void SetUseAutoProgress(bool on) { useAutoProgress_ = on; }

  // "Set to Today's Date" (nothing while disabled).
  void SetToToday();
  // Leaving the date edit: a text that reads as a plan date becomes the
  // chosen date (true); another keeps it (false: the focus goes back).
  bool LeaveDateEdit(std::string_view text);
  // OK with the date edit's text: true once the plan's data date is set;
  // false, with the reason shown (GetLastMessage), when the dialog stays.
  bool OnOk(std::string_view text);
  // Where the progress update puts its undo records (may be null), and its
  // dialog. Without a dialog the update is asked as the choice request
  // 2556 and, on OK, goes on from the state it opens in.
  void SetProgressUpdate(CUndoTimeNow* undo, ProgressUpdateDialog dialog);
  // The message number the last OK showed; 0 none.
  int GetLastMessage() const { return lastMessage_; }

 private:
  // The automatic progress update up to the chosen date; false on Cancel.
  bool AskProgressUpdate();

  CBrenmoDoc& plan_;
  int chosenDate_ = 0;
  int today_ = 0;
  bool useAutoProgress_ = true;
  int lastMessage_ = 0;
  CUndoTimeNow* undo_ = nullptr;
  ProgressUpdateDialog progressDialog_;
};

}  // namespace quel
