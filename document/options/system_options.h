#pragma once
// The "System Options" dialog's engine half (COptionsDlg): a copy of the
// application options it edits (folders, backups, the risk file's place,
// editing and scheduling modes, the undo buffer), the checks of OK and the
// store into the application's options and the profile. Cancel changes
// nothing.
#include <string>

namespace quel {

class ApplicationContext;

struct SystemOptionsEdit {
  // User folders, then the shared ones.
  std::string planPath;
  std::string otherPath;
  std::string templatesPath;
  std::string autoSavePath;
  std::string globalOthersPath;
  std::string globalTemplatesPath;
  bool autoSave = true;
  // Minutes, 1 to 3000.
  int autoSaveTime = 10;
  // 0 beside the plan, 1 in the application data folder.
  int riskFilePos = 0;
  bool analysis = false;
  bool promptNewTask = true;
  bool alignTaskBars = true;
  // 0 start, 1 middle, 2 end.
  int alignTaskMode = 0;
  bool allowMouseTaskMove = true;
  bool snapToColumn = false;
  bool cursor = true;
  // Kilobytes, 1 to 999999999.
  int undoBufferSize = 5000;
  bool autoComplete3Pt = true;
  bool showMilestoneDates = false;
};

enum class SystemOptionsField : int { None, AutoSaveTime, UndoBufferSize, OtherPath };

struct SystemOptionsVerdict {
  bool accepted = false;
  // The box that takes the focus when OK is refused.
  SystemOptionsField focus = SystemOptionsField::None;
  // False when the profile could not be written (the options are kept).
  bool saved = true;
};

inline constexpr int kAutoSaveMinutesMinimum = 1;
inline constexpr int kAutoSaveMinutesMaximum = 3000;
inline constexpr int kUndoBufferMinimum = 1;
inline constexpr int kUndoBufferMaximum = 999999999;

class COptionsDlg {
 public:
  explicit COptionsDlg(ApplicationContext& context);

  SystemOptionsEdit& Edit() { return edit_; }
  const SystemOptionsEdit& Edit() const { return edit_; }

  // The checks of OK with their messages (the range message, equal Others
  // folders), then the store: changed folders without trailing separators,
  // a changed Plans or Others folder becoming the current one, and every
  // option saved to the profile.
  SystemOptionsVerdict Ok();

 private:
  ApplicationContext& context_;
  SystemOptionsEdit edit_;
};

}  // namespace quel
