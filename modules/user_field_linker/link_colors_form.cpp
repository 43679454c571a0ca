/*
 * Holds the category text and turns it into GETLINKCOLOR and SETLINKCOLOR commands on the plan. A
 * text change reads the swatch again. A colour choice takes two steps: the stored colour is read
 * for the chooser to open on, then the chosen one is stored and read back.
 */
#include "modules/user_field_linker/link_colors_form.h"

#include "core/dates/number_conversion.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_message.h"
#include "modules/user_field_linker/link_user_field_form.h"
#include "modules/user_field_linker/set_links_form.h"

namespace quel::userfields {

LinkColorsForm::LinkColorsForm(Ref<Dispatch> plan) : plan_(std::move(plan)) {
  // Category 0 is not listed; it can still be typed.
  std::vector<std::string> all = PlanCategoryEntries(*plan_);
  // The empty test guards begin() + 1, which is not valid on an empty vector.
  if (!all.empty()) entries_.assign(all.begin() + 1, all.end());
  CategoryTextChanged(entries_.empty() ? std::string("1") : entries_.front());
}

bool LinkColorsForm::InRange() const {
  const double number = ParseDoublePrefix(text_);
  return number >= 0 && number <= 255;
}

// The plan answers with text, whose leading number is the colour. A failed command throws, so each
// caller catches AutomationFailure.
std::uint32_t LinkColorsForm::StoredColour() const {
  const std::string colour =
      CallMethod(*plan_, "Command", {Variant::Text("GETLINKCOLOR"), Variant::Text(text_), Variant::Text("")}).TextValue();
  return static_cast<std::uint32_t>(ParseDoublePrefix(colour));
}

void LinkColorsForm::CategoryTextChanged(const std::string& text) {
  text_ = text;
  if (!InRange()) return;
  try {
    swatch_ = StoredColour();
  } catch (const AutomationFailure&) {
    // The swatch keeps its colour.
  }
}

bool LinkColorsForm::BeginColourChoice(std::uint32_t& current) {
  if (!InRange()) {
    ShowModuleMessage(kModuleTitle, "Value must be between 0 and 255", PromptButtons::Ok, PromptIcon::None);
    return false;
  }
  try {
    current = StoredColour();
  } catch (const AutomationFailure& failure) {
    ShowModuleMessage(kModuleTitle, failure.Description(), PromptButtons::Ok, PromptIcon::None);
    return false;
  }
  return true;
}

// Comes after BeginColourChoice has returned true, since the range check is made there.
void LinkColorsForm::EndColourChoice(std::uint32_t chosen) {
  try {
    CallMethod(*plan_, "Command",
               {Variant::Text("SETLINKCOLOR"), Variant::Text(text_), Variant::Text(std::to_string(chosen))});
    CallMethod(*plan_, "RefreshViews");
    // Read back from the plan, so the swatch shows what was stored and not what was asked for.
    swatch_ = StoredColour();
  } catch (const AutomationFailure& failure) {
    ShowModuleMessage(kModuleTitle, failure.Description(), PromptButtons::Ok, PromptIcon::None);
  }
}

}  // namespace quel::userfields
