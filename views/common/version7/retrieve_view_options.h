#pragma once
// Which parts of a stored view a retrieval takes over: fifteen switches
// kept as "KEY=%d" lines in the options file beside the view file, and
// whether the choice is asked for again.
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace quel {

struct RetrieveViewSwitch {
  const char* key;
  int defaultValue;
};

inline constexpr int kRetrieveViewSwitchCount = 15;
inline constexpr std::array<RetrieveViewSwitch, kRetrieveViewSwitchCount> kRetrieveViewSwitches = {{
    {"COLUMNS", 1},   {"FILTER", 1},      {"SORT", 1},          {"TEXTPICS", 0}, {"TIMESCALE", 0},
    {"TITLES", 0},    {"CUSTOMBARS", 0},  {"DEFAULTSTYLES", 0}, {"BARSTYLES", 0}, {"DELETETEXTPICS", 0},
    {"HIDEDIALOG", 0}, {"GRAPH", 0},      {"PERT", 0},          {"WINSIZEPOS", 0}, {"OUTLINECOLS", 0},
}};

// The switch's place in kRetrieveViewSwitches; -1 for no such key.
int RetrieveViewSwitchIndex(std::string_view key);

class RetrieveViewOptions {
 public:
  RetrieveViewOptions();

  // The switches of an options file's text; a key missing or not a number
  // keeps its default.
  static RetrieveViewOptions FromText(std::string_view text);
  // All fifteen "KEY=%d" lines, each ended by CR LF.
  std::string ToText() const;

  // What the reader of stored version-7 views takes when nothing narrows
  // it: everything, nothing deleted first.
  static RetrieveViewOptions ReaderDefaults();
  // The reader's switches for the file: its options file is the file's
  // path with ".vro" appended. Missing or unreadable, the reader's
  // defaults stand.
  static RetrieveViewOptions ReadBeside(const std::filesystem::path& file);
  // The same from the options file's bytes: only the first 1000 count, up
  // to a NUL. Each line is matched, in any case, on the first four letters
  // of a key; its value is the integer after the line's first '=' (a line
  // without one reads from its start, so gives 0). A later line wins.
  static RetrieveViewOptions ReaderOptionsOf(std::string_view bytes);

  int Get(std::string_view key) const;
  void Set(std::string_view key, int value);
  // The dialog is shown unless it was hidden for this view, and always when
  // the program's "View Options Override" option is set.
  bool ShowDialog(bool viewOptionsOverride) const { return viewOptionsOverride || Get("HIDEDIALOG") == 0; }

 private:
  std::array<int, kRetrieveViewSwitchCount> values_{};
};

// What a retrieval takes over from a view file, by its options file: the
// stored switches (the defaults for a file missing or unreadable), shown to
// the user through `ask` unless the dialog was hidden for this view. After
// the dialog's OK all fifteen switches are written back; Cancel gives up
// the retrieval and writes nothing. A file that cannot be written leaves
// the retrieval going with the choice and says why in `error`.
struct RetrieveViewChoice {
  bool retrieve = false;
  RetrieveViewOptions options;
  std::string error;
};
// The dialog: shows the switches, true for OK with the user's choice in them.
// Without a dialog (no user present) the stored switches stand and nothing
// is written.
using RetrieveViewOptionsAsk = std::function<bool(RetrieveViewOptions& options)>;
RetrieveViewChoice ChooseRetrieveViewOptions(const std::filesystem::path& optionsFile, bool viewOptionsOverride,
                                             const RetrieveViewOptionsAsk& ask);
// The same over switches the caller has already read from the file.
RetrieveViewChoice ChooseRetrieveViewOptions(const std::filesystem::path& optionsFile, RetrieveViewOptions stored,
                                             bool viewOptionsOverride, const RetrieveViewOptionsAsk& ask);

}  // namespace quel
