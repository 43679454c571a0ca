#pragma once
// The "Percent Complete Definition" dialog's decisions: which group of
// methods a task type uses, which method's button opens checked, what each
// value box shows and which method a button sets. The dialog itself
// changes nothing in the plan.
#include <array>
#include <string>

namespace quel {

class CPComplt {
 public:
  // Radio buttons by their control ids.
  static constexpr int kNormalEntered = 160;
  static constexpr int kNormalRemaining = 173;
  static constexpr int kSummaryEntered = 181;
  static constexpr int kSummaryDurations = 187;
  static constexpr int kSummaryPercentages = 200;
  static constexpr int kSummaryRemaining = 211;
  static constexpr int kMilestoneDataDate = 269;
  // The group boxes.
  static constexpr int kNormalGroup = 299;
  static constexpr int kSummaryGroup = 307;
  static constexpr int kMilestoneGroup = 318;

  // One radio button with its value box.
  struct Choice {
    int radio;
    int valueBox;
    int group;
  };
  static constexpr std::array<Choice, 7> kChoices{{{kNormalEntered, 137, kNormalGroup},
                                                   {kNormalRemaining, 149, kNormalGroup},
                                                   {kSummaryEntered, 224, kSummaryGroup},
                                                   {kSummaryDurations, 233, kSummaryGroup},
                                                   {kSummaryPercentages, 241, kSummaryGroup},
                                                   {kSummaryRemaining, 250, kSummaryGroup},
                                                   {kMilestoneDataDate, 260, kMilestoneGroup}}};

  // Set by the caller before the dialog opens.
  int m_nTaskType = 0;
  int m_nMethod = 0;
  // Entered, method 2, method 3, method 1.
  std::array<double, 4> m_values{};

  // The group the task type uses.
  int GroupInUse() const;
  // The button checked when the dialog opens.
  int CheckedRadio() const;
  // The value shown beside a radio button (0 for other groups).
  double ValueOf(int radio) const;
  // A click on a radio button: the method it sets (the milestone button
  // keeps the method).
  void OnRadio(int radio);
};

}  // namespace quel
