/*
 * Copies the application's options into an edit, and on OK checks that edit and stores it back.
 * Every check comes before the first assignment, so a refusal leaves the options untouched. Once
 * they are stored, the whole set is saved to the profile if there is one.
 */
#include "document/options/system_options.h"

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/document_messages.h"
#include "document/string_ids.h"
#include "platform/profile/options_profile.h"

namespace quel {

namespace {

// Stores a folder the user changed, without its trailing separators.
bool StoreChangedFolder(const std::string& edited, std::string& option) {
  // The answer tells the caller whether to move the current folder too. An untouched text returns
  // false and keeps the option exactly as it was.
  if (edited == option) return false;
  option = StripTrailingSeparators(edited);
  return true;
}

}  // namespace

COptionsDlg::COptionsDlg(ApplicationContext& context) : context_(context) {
  const ApplicationOptions& o = context.options;
  edit_.planPath = o.planPath;
  edit_.otherPath = o.otherPath;
  edit_.templatesPath = o.templatesPath;
  edit_.autoSavePath = o.autoSavePath;
  edit_.globalOthersPath = o.globalOthersPath;
  edit_.globalTemplatesPath = o.globalTemplatesPath;
  edit_.autoSave = o.autoSave != 0;
  edit_.autoSaveTime = o.autoSaveTime;
  edit_.riskFilePos = o.riskFilePos;
  edit_.analysis = o.analysis;
  edit_.promptNewTask = o.promptNewTask;
  edit_.alignTaskBars = o.alignTaskBars;
  edit_.alignTaskMode = o.alignTaskMode;
  edit_.allowMouseTaskMove = o.allowMouseTaskMove;
  edit_.snapToColumn = o.snapToColumn;
  edit_.cursor = o.cursor != 0;
  edit_.undoBufferSize = o.undoBufferSize;
  edit_.autoComplete3Pt = o.autoComplete3Pt;
  edit_.showMilestoneDates = o.showMilestoneDates;
}

// Stops at the first failed check, so the user sees one message at a time and the focus goes to
// that box. Both limits of a range are allowed: 1 and 3000 minutes pass, 0 and 3001 are refused.
SystemOptionsVerdict COptionsDlg::Ok() {
  const auto outOfRange = [this](int minimum, int maximum, SystemOptionsField field) {
    ShowDocumentMessage(context_, Format(LoadResString(kStrIntegerRange), minimum, maximum));
    return SystemOptionsVerdict{false, field};
  };
  if (edit_.autoSaveTime < kAutoSaveMinutesMinimum || edit_.autoSaveTime > kAutoSaveMinutesMaximum)
    return outOfRange(kAutoSaveMinutesMinimum, kAutoSaveMinutesMaximum, SystemOptionsField::AutoSaveTime);
  if (edit_.undoBufferSize < kUndoBufferMinimum || edit_.undoBufferSize > kUndoBufferMaximum)
    return outOfRange(kUndoBufferMinimum, kUndoBufferMaximum, SystemOptionsField::UndoBufferSize);
  // Case is ignored, so "Shared" and "SHARED" count as the same folder.
  if (EqualsNoCase(edit_.otherPath, edit_.globalOthersPath)) {
    ShowDocumentMessage(context_, LoadResString(kStrOthersFoldersSame));
    return {false, SystemOptionsField::OtherPath};
  }
  ApplicationOptions& o = context_.options;
  // The current folder moves only when its option was edited; otherwise the folder the user last
  // worked in would be lost at each OK. It takes the stored text, already without trailing
  // separators.
  if (StoreChangedFolder(edit_.planPath, o.planPath)) o.currentPlanFolder = o.planPath;
  if (StoreChangedFolder(edit_.otherPath, o.otherPath)) {
    o.currentOthersFolder = o.otherPath;
    // The context keeps its own copy of this path, which has to change along with the option.
    context_.m_strOtherPath = o.otherPath;
  }
  StoreChangedFolder(edit_.templatesPath, o.templatesPath);
  StoreChangedFolder(edit_.globalTemplatesPath, o.globalTemplatesPath);
  o.riskFilePos = edit_.riskFilePos;
  o.autoSavePath = StripTrailingSeparators(edit_.autoSavePath);
  o.globalOthersPath = StripTrailingSeparators(edit_.globalOthersPath);
  o.autoSave = edit_.autoSave ? 1 : 0;
  o.autoSaveTime = edit_.autoSaveTime;
  o.analysis = edit_.analysis;
  o.promptNewTask = edit_.promptNewTask;
  o.alignTaskBars = edit_.alignTaskBars;
  o.alignTaskMode = edit_.alignTaskMode;
  o.allowMouseTaskMove = edit_.allowMouseTaskMove;
  o.snapToColumn = edit_.snapToColumn;
  o.cursor = edit_.cursor ? 1 : 0;
  o.undoBufferSize = edit_.undoBufferSize;
  o.autoComplete3Pt = edit_.autoComplete3Pt;
  o.showMilestoneDates = edit_.showMilestoneDates;
  SystemOptionsVerdict verdict{true};
  // Without a profile, saved keeps its default of true. A failed save doesn't undo the acceptance:
  // the new options stay in force for the session.
  if (Profile* profile = context_.GetProfile(); profile != nullptr) verdict.saved = SaveOptions(context_, *profile);
  return verdict;
}

}  // namespace quel
