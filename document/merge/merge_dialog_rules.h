#pragma once
// The rules of the Merge Plans and Plan Merge Setup dialogs, kept apart from
// their windows so that they run headless: the script being assembled, its
// Delete, Load Script and Save Script, and the checks of one entry's setup.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "document/merge/merge_script_file.h"

namespace quel {

class ApplicationContext;

// Limits of the setup's edits, in characters.
inline constexpr int kMergeSummaryIdLength = 32;
inline constexpr int kMergeSummaryDescriptionLength = 64;
inline constexpr int kMergeNameTextLength = 16;
inline constexpr int kMergeDescriptionTextLength = 16;
inline constexpr int kMergeWbsTextLength = 32;
// Highest insert positions: names and WBS, descriptions.
inline constexpr int kMergeNamePositionMax = 32;
inline constexpr int kMergeDescriptionPositionMax = 64;
inline constexpr int kMergeWbsPositionMax = 32;

class MergePlansRules {
 public:
  // `activePlanOpen`: a plan is open to merge into.
  MergePlansRules(ApplicationContext& context, bool activePlanOpen) : context_(context), planOpen_(activePlanOpen) {}

  MergeScript& Script() { return script_; }
  const MergeScript& Script() const { return script_; }
  bool IsMergeToCurrentEnabled() const { return planOpen_; }

  // Checks every entry's file again, as the list does whenever it is rebuilt.
  void RefreshStates();
  // Removes the selected entry (-1: none) and refreshes; without a selection
  // shows "No file selected" and changes nothing.
  bool DeleteEntry(int selection);
  // The entry Edit opens; null without a selection.
  CMergeScriptObject* EntryToEdit(int selection);
  // Load Script: the list is emptied first, also when the file dialog was
  // cancelled (no file). A foreign header shows "Invalid  file format!"; a
  // file that cannot be read changes nothing more and says nothing. The
  // states are refreshed in every case.
  void LoadScript(const std::optional<std::filesystem::path>& file);
  // Save Script; false, reporting nothing, when the file cannot be written.
  bool SaveScript(const std::filesystem::path& file) const;
  // Add Plans: an entry with the defaults per file, after those listed: its
  // summary ID the file's name upper-cased (32 characters), its description
  // the plan's title (empty for a file that cannot be read).
  void AddPlans(const std::vector<std::filesystem::path>& files);
  // Cancel: every entry goes.
  void Cancel() { script_.entries.clear(); }

 private:
  ApplicationContext& context_;
  bool planOpen_;
  MergeScript script_;
};

// A position edit of the setup is enabled only while its placement is
// "position".
inline bool IsMergePositionEnabled(int placement) { return placement == kScriptTextAtPosition; }

// OK of the Plan Merge Setup dialog over the values it shows: the summary ID
// and name text in upper case and every text within its limit, as the edits
// take them. A summary task with a blank ID shows edit error 24 ("Task
// cannot have a blank ID."); an enabled position outside its range shows
// "Please enter an integer between 1 and N.". Either keeps the dialog open:
// false, and `entry` as it was.
bool AcceptMergeSetup(ApplicationContext& context, CMergeScriptObject& entry);

}  // namespace quel
