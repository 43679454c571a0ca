#pragma once
// The schedule check's options, one integer each in the profile section
// "ScheduleCheckOptions". The checker reads the first 25 keys; the options
// dialog reads and writes all 26.
#include <array>
#include <string_view>

namespace quel {

class Profile;

inline constexpr std::string_view kScheduleCheckSection = "ScheduleCheckOptions";

struct ScheduleCheckOptions {
  int ChkConstraint = 1;
  int ChkOutOfSequence = 1;
  int ChkNegativeLags = 1;
  int ChkPosLags = 1;
  int CHkSFLinks = 1;
  int ChkSummaryLinks = 1;
  int ChkOpenEnded = 1;
  int ChkLackingPred = 1;
  int ChkLackingSucc = 1;
  int ChkIgnoreTasks = 1;
  int ChkIgnoreLinkNumber = 3;
  int ChkLagsLonger = 1;
  int ChkLagLength = 0;
  int ChkLagsBetween = 1;
  int ChkFS = 1;
  int ChkSS = 1;
  int ChkFF = 1;
  int ChkDurUncertainty = 1;
  int ShapeNumber = 2;
  int BookMark = 1;
  int IncludeRationale = 1;
  int AddToPlan = 1;
  int LaunchPrevious = 1;
  int AllTasks = 0;
  int FullReport = 0;
  int RationaleIndex = 0;

  static constexpr int kKeyCount = 26;
  // The keys in field order (the checker reads all but the last).
  static const std::array<std::string_view, kKeyCount>& Keys();
  int& Value(int index);
  int Value(int index) const;

  // A missing key (or no profile) keeps the default.
  void Read(const Profile* profile, bool withDialogKeys);
  // Writes all 26 keys in order; false when a write fails.
  bool Write(Profile& profile) const;
};

}  // namespace quel
