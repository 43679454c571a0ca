#pragma once
// The format dialogs of the risk graphs map settings keys to controls: a
// load step shows each key's text in its control by the control's kind, and
// OK reads every mapped control back as text into the records. In the
// all-records scope a control shows what every record agrees on, or an
// "Indeterminate" state (a third-state check box, an empty edit, no list
// selection, an "Indeterminate" colour), and OK leaves every record's
// value where a control still reads "Indeterminate". The Qt forms show the
// states held here and hand back what the user changed.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class CSettings;

inline constexpr std::string_view kIndeterminate = "Indeterminate";

enum class FormatControlKind { check, edit, list, colour };

struct FormatControl {
  int key = 0;
  int id = 0;
  FormatControlKind kind = FormatControlKind::check;
};

// What one control shows.
enum class CheckState { unticked, ticked, third };
struct FormatControlState {
  CheckState check = CheckState::unticked;
  bool threeState = false;
  std::string text;  // an edit's or a colour button's text
  int selected = -1;  // a list's selection; -1 none
  bool enabled = true;
};

// What a form shows of one control besides its state: its page (-1 for
// none), its text, an edit's range and a list's items.
struct FormatControlLook {
  int id = 0;
  int page = 0;
  std::string text;
  int minimum = 0;
  int maximum = 0;  // 0: no range
  std::vector<std::string> items;
  // A unit shown after an edit ("values", "decimal places").
  std::string suffix;
  // A list of the graphs' fill styles (FillStyleNames): shown as samples of
  // the patterns, the names as their tips.
  bool fillPatterns = false;
};

class FormatControlModel {
 public:
  // Special controls of a dialog: `load` fills the state of a control from
  // the key's text (single scope) or the common text (all records, empty
  // when they differ) and returns true when it did; `read` gives its text.
  struct Special {
    std::function<bool(const FormatControl& control, const std::optional<std::string>& text, bool allRecords,
                       FormatControlState& state)>
        load;
    std::function<std::optional<std::string>(const FormatControl& control, const FormatControlState& state,
                                             bool allRecords)>
        read;
  };

  // The records are not owned; `current` is the one of the single scope.
  FormatControlModel(std::vector<FormatControl> controls, std::vector<CSettings*> records, std::size_t current);

  void SetSpecial(Special special) { special_ = std::move(special); }
  // 0 the current record, 1 all records; loads the controls again.
  void SetScope(int scope);
  int Scope() const { return scope_; }
  void LoadControls();

  // Whether every record holds the same text for the key, and that text.
  std::optional<std::string> GetCommonValue(int key) const;
  // A control's text as OK stores it.
  std::string GetControlText(int id, bool allRecords) const;
  // OK: the current record, or every record but for "Indeterminate" texts.
  void Ok();

  const std::vector<FormatControl>& Controls() const { return controls_; }
  FormatControlState& State(int id);
  const FormatControlState& State(int id) const;
  const FormatControl* Find(int id) const;
  CSettings& Current() { return *records_[current_]; }

 private:
  void LoadOne(const FormatControl& control);

  std::vector<FormatControl> controls_;
  std::vector<FormatControlState> states_;
  std::vector<CSettings*> records_;
  std::size_t current_;
  int scope_ = 0;
  Special special_;
};

// A row of a format dialog's table: the settings key, the control, its kind,
// page, label, range and unit.
struct FormatTableRow {
  int key = 0;
  int id = 0;
  FormatControlKind kind = FormatControlKind::check;
  int page = 0;
  const char* text = "";
  int minimum = 0;
  int maximum = 0;
  const char* suffix = "";
};

// A row of a layout dialog, every control a check box on the first page.
struct FormatCheckRow {
  int key = 0;
  int id = 0;
  const char* text = "";
};

std::vector<FormatControl> FormatControlsOf(std::span<const FormatTableRow> rows);
std::vector<FormatControl> FormatControlsOf(std::span<const FormatCheckRow> rows);
// The look of a row, without list items.
FormatControlLook FormatLookOf(const FormatTableRow& row);
std::vector<FormatControlLook> FormatLooksOf(std::span<const FormatCheckRow> rows);

// The names of the graphs' eight fill styles, in the order of their codes.
std::vector<std::string> FillStyleNames();

}  // namespace quel
