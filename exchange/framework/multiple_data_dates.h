#pragma once
// The engine half of "Multiple data dates" (dialog 2557), shown after several
// projects with different data dates were imported into one plan. The plan
// is scheduled from the latest data date, so activities of projects with an
// earlier one may start or finish before it without progress recorded. The
// check lists them; the user either auto-progresses them from their
// imported early dates (optionally shrinking their duration risks in
// proportion) or leaves them to be re-scheduled after the data date.
#include <string>
#include <vector>

#include "core/app/choice_prompt.h"

namespace quel {

class ApplicationContext;
class CBrenmoDoc;
class CRisk;

inline constexpr int kMultipleDataDatesDialog = 2557;
// The request's groups: the action, then the listed tasks (their lines).
inline constexpr int kMultipleDataDatesActionGroup = 0;
inline constexpr int kMultipleDataDatesTasksGroup = 1;
inline constexpr int kAutoProgressAction = 0;
inline constexpr int kRescheduleAction = 1;

class CVantrySanityCheck {
 public:
  struct Item {
    int task = -1;
    std::string text;  // "ID - name   VANTRY Remaining Duration = ..."
  };

  // `report`: where the lines of the choice go (the caller's list).
  CVantrySanityCheck(CBrenmoDoc& plan, std::vector<std::string>& report);

  // Schedules the plan (a failing time analysis is ignored) and lists the
  // activities; false when none is listed: nothing to show.
  bool Start();
  const std::vector<Item>& Items() const { return items_; }

  // OK with the action (-1 none, kAutoProgressAction, kRescheduleAction):
  // false, with message 3032 shown, when none is chosen; otherwise the
  // listed activities are changed as chosen and the report lines appended.
  bool Confirm(int action, bool adjustRisks);

  // Multiplies the risk's minimum, most likely, maximum, standard
  // deviation, mean and Enhanced value by the factor.
  static void ScaleDurationRisk(CRisk& risk, double factor);

 private:
  void AutoProgress(const Item& item, bool adjustRisks);

  CBrenmoDoc& plan_;
  std::vector<std::string>& report_;
  std::vector<Item> items_;
};

// The dialog's request for the listed activities: no action chosen, the
// risk box off and disabled until auto progress is chosen.
ChoicePromptRequest MakeMultipleDataDatesRequest(const CVantrySanityCheck& check);

// The whole check as the importers run it: the activities listed, the
// dialog asked through the context's choice prompt while OK is refused, and
// the choice carried out. Without a user (or on Cancel) nothing changes but
// the plan's schedule. True when the dialog was shown.
bool RunMultipleDataDatesCheck(ApplicationContext& context, CBrenmoDoc& plan, std::vector<std::string>& report);

}  // namespace quel
