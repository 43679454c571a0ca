/*
 * Reads the plan's calendar names once, when the form is made, and then answers each OK. It checks
 * the calendar, then the factor, asks for confirmation and only then has the tasks rescaled; the
 * outcome tells the dialog what to do next.
 */
#include "modules/duration_changer/change_durations_form.h"

#include "modules/common/automation_calls.h"
#include "modules/common/module_message.h"
#include "modules/duration_changer/duration_scaling.h"

namespace quel::durations {

ChangeDurationsForm::ChangeDurationsForm(Ref<Dispatch> plan) : plan_(std::move(plan)) {
  ForEachMember(*GetObjectValue(*plan_, "Calendars"),
                [this](Dispatch& calendar) { calendars_.push_back(GetText(calendar, "Name")); });
}

OkOutcome ChangeDurationsForm::Ok(const std::string& calendar, const std::string& factorText) {
  if (calendar.empty()) {
    ShowModuleMessage(kChangeDurationsTitle, "Please select a calendar from the list.", PromptButtons::Ok,
                      PromptIcon::None);
    return OkOutcome::FocusCalendar;
  }
  const double percent = FactorFromText(factorText);
  // The negated comparison would refuse a NaN as well as zero and negative numbers.
  if (!(percent > 0)) {
    ShowModuleMessage(kChangeDurationsTitle, "Please enter a factor.", PromptButtons::Ok, PromptIcon::None);
    return OkOutcome::FocusFactor;
  }
  const PromptResult answer = ShowModuleMessage(
      kChangeDurationsTitle,
      "This will change the remaining durations of the tasks assigned the selected calendar and cannot be "
      "undone.\n\nAre you sure you want to continue?",
      PromptButtons::YesNo, PromptIcon::None);
  // The user types a percentage, the scaling takes a multiplier: 120 becomes 1.2.
  if (answer == PromptResult::Yes) ScaleCalendarTasks(*plan_, calendar, percent / 100);
  return OkOutcome::Close;
}

}  // namespace quel::durations
