#pragma once
// What the "Schedule Check" options dialog edits and does: the 26 options,
// "Select all checks" over the sixteen check-list flags, the enabling rules
// of the dependent boxes, the rationale texts in the user's copy of the
// rationale file, and the Run Check and Apply buttons.
#include <filesystem>
#include <string>
#include <vector>

#include "document/schedule_check/schedule_check_options.h"
#include "platform/xml/xml_document_wrapper.h"

namespace quel {

class ApplicationContext;

class ScheduleCheckOptionsModel {
 public:
  // Reads all 26 keys; `userFolder` holds the user's rationale copy.
  ScheduleCheckOptionsModel(ApplicationContext& context, std::filesystem::path userFolder);

  ScheduleCheckOptions options;

  // The sixteen check-list flags, in record order.
  static std::vector<int ScheduleCheckOptions::*> CheckListFlags();
  bool AllChecksSelected() const;
  void SelectAllChecks(bool on);

  // Enabling rules of the dependent boxes.
  bool OpenEndedBoxesEnabled() const { return options.ChkOpenEnded != 0; }
  bool CategoryEditEnabled() const { return options.ChkOpenEnded != 0 && options.ChkIgnoreTasks != 0; }
  bool LagEditEnabled() const { return options.ChkLagsLonger != 0; }
  bool LinkKindBoxesEnabled() const { return options.ChkLagsBetween != 0; }
  bool ShapeEditEnabled() const { return options.ChkDurUncertainty != 0; }

  // The rationale list, sorted as the dialog shows it, and the check number
  // of each position (0 for any other).
  static std::vector<std::string> RationaleListItems();
  static int RationaleCheckNumber(int position);

  // Loads the user copy, else the default copy; false (and the message)
  // when neither exists.
  bool LoadRationale();
  // The text of the check in the working document; empty without one.
  std::string RationaleText(int number) const;
  // The same as the rationale edit shows it: every line ended by CR LF.
  std::string ShownRationaleText(int number) const;
  int CurrentCheck() const { return currentCheck_; }
  // The edit goes into the check shown so far, then the check at the list
  // position becomes current; its text is returned as the edit shows it.
  std::string ChooseRationale(int position, const std::string& editText);
  // Saves the text into the current check of the user copy (made from the
  // default copy first when missing). False when nothing could be saved.
  bool SaveRationaleEdit(const std::string& text);
  // The current check's default text as the edit shows it; false (and the
  // message) without a default copy.
  bool ResetRationale(std::string& defaultText);
  // Deletes the user copy and shows the default again; false (nothing done)
  // without a user copy.
  bool ResetAllRationale();

  // False, with the message and nothing saved, when no check-list flag,
  // bookmark, rationale or add-to-plan option is set.
  bool CanRun() const;
  bool RunCheck();
  bool Apply(const std::string& rationaleEdit);

  std::filesystem::path UserCopy() const;
  std::filesystem::path DefaultCopy() const;

 private:
  void ShowMissingRationale() const;

  ApplicationContext& context_;
  std::filesystem::path userFolder_;
  CXmlDocumentWrapper rationale_;
  bool loaded_ = false;
  int currentCheck_ = 0;
};

}  // namespace quel
