/*
 * Carries settings text from the records into control states and back. SetScope or LoadControls
 * runs LoadOne, which turns text into a state; the form edits that state, and Ok makes text of it
 * again through GetControlText. The constructor leaves the states at their defaults, so a load
 * must come before Ok, or those defaults would be stored. Both directions must agree on how
 * differing records are shown, since Ok recognises undecided controls by it.
 */
#include "outputs/common/format_controls.h"

#include <stdexcept>

#include "core/dates/number_conversion.h"
#include "outputs/common/settings_record.h"
#include "platform/xml/xml_value_forms.h"

namespace quel {

// states_ is sized from the member controls_, which is declared earlier and so already filled;
// index i in both means the same control.
FormatControlModel::FormatControlModel(std::vector<FormatControl> controls, std::vector<CSettings*> records,
                                       std::size_t current)
    : controls_(std::move(controls)), states_(controls_.size()), records_(std::move(records)), current_(current) {
  // Later code uses records_.front() and records_[current_] without checking them. The parameter
  // records has been moved from, so the members are tested.
  if (records_.empty() || current_ >= records_.size()) throw std::invalid_argument("format dialog without its record");
}

void FormatControlModel::SetScope(int scope) {
  // A value other than 1 means the current record. The reload discards edits that Ok has not
  // stored.
  scope_ = scope == 1 ? 1 : 0;
  LoadControls();
}

const FormatControl* FormatControlModel::Find(int id) const {
  for (const FormatControl& control : controls_)
    if (control.id == id) return &control;
  return nullptr;
}

FormatControlState& FormatControlModel::State(int id) {
  for (std::size_t i = 0; i < controls_.size(); ++i)
    if (controls_[i].id == id) return states_[i];
  throw std::out_of_range("no such format control");
}

const FormatControlState& FormatControlModel::State(int id) const {
  return const_cast<FormatControlModel*>(this)->State(id);
}

std::optional<std::string> FormatControlModel::GetCommonValue(int key) const {
  // Texts are compared exactly, so "1" and "true" count as different. An agreed empty text comes
  // back as an empty string, not as nullopt.
  const std::string first = records_.front()->GetValue(key);
  for (std::size_t i = 1; i < records_.size(); ++i)
    if (records_[i]->GetValue(key) != first) return std::nullopt;
  return first;
}

void FormatControlModel::LoadControls() {
  for (const FormatControl& control : controls_) LoadOne(control);
}

void FormatControlModel::LoadOne(const FormatControl& control) {
  FormatControlState& state = State(control.id);
  const bool all = scope_ == 1;
  const std::optional<std::string> text = all ? GetCommonValue(control.key)
                                              : std::optional<std::string>(records_[current_]->GetValue(control.key));
  // Enabling is not derived from the settings text, so it is carried over the reset.
  const bool enabled = state.enabled;
  state = FormatControlState();
  state.enabled = enabled;
  // When load returns false, the control's kind decides below, starting from whatever load left in
  // the state.
  if (special_.load && special_.load(control, text, all, state)) return;
  switch (control.kind) {
    case FormatControlKind::check:
      state.threeState = all;
      state.check = !text ? CheckState::third : ParseXmlBool(*text) ? CheckState::ticked : CheckState::unticked;
      break;
    case FormatControlKind::colour:
      state.text = text ? *text : std::string(kIndeterminate);
      break;
    case FormatControlKind::edit:
      state.text = text.value_or("");
      break;
    case FormatControlKind::list:
      state.selected = text ? ParseIntPrefix(*text) : -1;
      break;
  }
}

std::string FormatControlModel::GetControlText(int id, bool allRecords) const {
  const FormatControl* control = Find(id);
  if (control == nullptr) return std::string(kIndeterminate);
  const FormatControlState& state = State(id);
  if (special_.read) {
    if (std::optional<std::string> text = special_.read(*control, state, allRecords)) return *text;
  }
  switch (control->kind) {
    case FormatControlKind::check:
      return state.check == CheckState::third ? std::string(kIndeterminate) : XmlBoolText(state.check == CheckState::ticked);
    case FormatControlKind::colour:
      return state.text;
    case FormatControlKind::edit:
      // LoadOne shows differing values as an empty edit, so in the all-records scope an empty one
      // must read as undecided; otherwise Ok would blank the records. In the single scope empty
      // text is stored as it is.
      return state.text.empty() && allRecords ? std::string(kIndeterminate) : state.text;
    case FormatControlKind::list:
      return state.selected < 0 ? std::string(kIndeterminate) : std::to_string(state.selected);
  }
  return std::string(kIndeterminate);
}

void FormatControlModel::Ok() {
  if (scope_ == 0) {
    for (const FormatControl& control : controls_)
      records_[current_]->SetValue(control.key, GetControlText(control.id, false), false);
    return;
  }
  for (CSettings* record : records_)
    for (const FormatControl& control : controls_) {
      // With list values 3 and 5 the control loads as -1 and both records keep theirs; choosing 4
      // stores "4" in both.
      const std::string text = GetControlText(control.id, true);
      if (text != kIndeterminate) record->SetValue(control.key, text, false);
    }
}

std::vector<FormatControl> FormatControlsOf(std::span<const FormatTableRow> rows) {
  std::vector<FormatControl> controls;
  for (const FormatTableRow& row : rows) controls.push_back({row.key, row.id, row.kind});
  return controls;
}

std::vector<FormatControl> FormatControlsOf(std::span<const FormatCheckRow> rows) {
  std::vector<FormatControl> controls;
  for (const FormatCheckRow& row : rows) controls.push_back({row.key, row.id, FormatControlKind::check});
  return controls;
}

FormatControlLook FormatLookOf(const FormatTableRow& row) {
  return {row.id, row.page, row.text, row.minimum, row.maximum, {}, row.suffix};
}

std::vector<FormatControlLook> FormatLooksOf(std::span<const FormatCheckRow> rows) {
  std::vector<FormatControlLook> looks;
  for (const FormatCheckRow& row : rows) looks.push_back({row.id, 0, row.text, 0, 0, {}, {}});
  return looks;
}

std::vector<std::string> FillStyleNames() {
  // A list control stores its selection as an index, so reordering these changes what saved
  // numbers mean: 3 is "Vertical lines".
  return {"Solid",        "Empty",       "Horizontal lines", "Vertical lines",
          "Falling lines", "Rising lines", "Cross-hatch",     "Diagonal cross-hatch"};
}

}  // namespace quel
