/*
 * Keeps one integer per retrieve switch, in the order of kRetrieveViewSwitches, and moves these
 * values between text, files and a dialog. There are two readers: FromText wants exact keys and
 * whole numbers, while ReaderOptionsOf goes by the first four letters in either case and starts
 * from its own defaults. ChooseRetrieveViewOptions decides whether to ask the user, and saves the
 * answer with ToText in the form FromText reads.
 */
#include "views/common/version7/retrieve_view_options.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include "core/dates/number_conversion.h"
#include "core/text/text_trim.h"
#include "platform/files/atomic_file.h"

namespace quel {
namespace {

// The reader's defaults, by key: every part taken, nothing deleted first.
constexpr std::array<RetrieveViewSwitch, kRetrieveViewSwitchCount> kReaderDefaults = {{
    {"COLUMNS", 1},   {"FILTER", 1},     {"SORT", 1},          {"TEXTPICS", 1}, {"TIMESCALE", 1},
    {"TITLES", 1},    {"CUSTOMBARS", 1}, {"DEFAULTSTYLES", 1}, {"BARSTYLES", 1}, {"DELETETEXTPICS", 0},
    {"HIDEDIALOG", 0}, {"GRAPH", 1},     {"PERT", 1},          {"WINSIZEPOS", 0}, {"OUTLINECOLS", 1},
}};

// The options file is short: anything past this is not read.
constexpr std::size_t kOptionsFileLimit = 1000;
// Four letters tell all keys of kReaderDefaults apart, even DEFAULTSTYLES (DEFA) and
// DELETETEXTPICS (DELE).
constexpr std::size_t kTagLength = 4;

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// The match is exact and case-sensitive; an unknown key gives -1, which callers must test before
// using it as an index.
int RetrieveViewSwitchIndex(std::string_view key) {
  for (int n = 0; n < kRetrieveViewSwitchCount; ++n)
    if (key == kRetrieveViewSwitches[static_cast<std::size_t>(n)].key) return n;
  return -1;
}

RetrieveViewOptions RetrieveViewOptions::ReaderDefaults() {
  RetrieveViewOptions options;
  // Values are set by key, so the two tables need not be in the same order.
  for (const RetrieveViewSwitch& entry : kReaderDefaults) options.Set(entry.key, entry.defaultValue);
  return options;
}

RetrieveViewOptions RetrieveViewOptions::ReaderOptionsOf(std::string_view bytes) {
  RetrieveViewOptions options = ReaderDefaults();
  bytes = bytes.substr(0, kOptionsFileLimit);
  bytes = bytes.substr(0, bytes.find('\0'));
  std::string text;
  // Either line end becomes '#', so a '#' in the text also ends a line. "sort=0\r\nfilt=0" becomes
  // "SORT=0##FILT=0"; the empty line between the two marks is too short for a tag and is passed
  // over.
  for (const char c : bytes) text += c == '\r' || c == '\n' ? '#' : UpperAscii(c);
  std::string_view rest = text;
  while (true) {
    const std::size_t end = rest.find('#');
    const std::string_view line = rest.substr(0, end);
    if (line.size() >= kTagLength) {
      for (std::size_t n = 0; n < options.values_.size(); ++n) {
        const std::string_view key = kRetrieveViewSwitches[n].key;
        // Only the tag is compared, from the very start of the line: "SORTED=0" sets SORT, but a
        // leading blank prevents a match. A later line for the same switch replaces an earlier
        // one.
        if (line.substr(0, kTagLength) != key.substr(0, kTagLength)) continue;
        const std::size_t equals = line.find('=');
        options.values_[n] = ParseIntPrefix(equals == std::string_view::npos ? line : line.substr(equals + 1));
      }
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return options;
}

RetrieveViewOptions RetrieveViewOptions::ReadBeside(const std::filesystem::path& file) {
  std::filesystem::path options = file;
  // The ending is added to the full name, not put in place of its extension: plan.abc gives
  // plan.abc.vro.
  options += ".vro";
  std::ifstream in(options, std::ios::binary);
  if (!in) return ReaderDefaults();
  std::string bytes(kOptionsFileLimit, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The buffer is cut to what was really read, since a shorter file leaves zeros behind it.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return ReaderOptionsOf(bytes);
}

RetrieveViewOptions::RetrieveViewOptions() {
  for (std::size_t n = 0; n < values_.size(); ++n) values_[n] = kRetrieveViewSwitches[n].defaultValue;
}

RetrieveViewOptions RetrieveViewOptions::FromText(std::string_view text) {
  RetrieveViewOptions options;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // The last line may lack a line end; adding 1 to npos would wrap to 0 and read the same text
    // for ever.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const int index = RetrieveViewSwitchIndex(TrimView(line.substr(0, equals), " \t\r"));
    if (index < 0) continue;
    const std::string_view number = TrimView(line.substr(equals + 1), " \t\r");
    int value = 0;
    const auto [rest, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole trimmed text must be a number that fits an int: "12x", an empty value or an
    // overflow leaves the switch as it was.
    if (error != std::errc{} || rest != number.data() + number.size()) continue;
    options.values_[static_cast<std::size_t>(index)] = value;
  }
  return options;
}

std::string RetrieveViewOptions::ToText() const {
  std::string text;
  for (std::size_t n = 0; n < values_.size(); ++n) {
    text += kRetrieveViewSwitches[n].key;
    text += '=';
    text += std::to_string(values_[n]);
    text += "\r\n";
  }
  return text;
}

int RetrieveViewOptions::Get(std::string_view key) const {
  const int index = RetrieveViewSwitchIndex(key);
  // An unknown key reads as 0, just like a switch that is off.
  return index < 0 ? 0 : values_[static_cast<std::size_t>(index)];
}

void RetrieveViewOptions::Set(std::string_view key, int value) {
  const int index = RetrieveViewSwitchIndex(key);
  if (index >= 0) values_[static_cast<std::size_t>(index)] = value;
}

RetrieveViewChoice ChooseRetrieveViewOptions(const std::filesystem::path& optionsFile, bool viewOptionsOverride,
                                             const RetrieveViewOptionsAsk& ask) {
  std::string text;
  std::string readError;
  // A file that cannot be read counts as one with the default values.
  const RetrieveViewOptions stored =
      ReadWholeFile(optionsFile, text, readError) ? RetrieveViewOptions::FromText(text) : RetrieveViewOptions();
  return ChooseRetrieveViewOptions(optionsFile, stored, viewOptionsOverride, ask);
}

RetrieveViewChoice ChooseRetrieveViewOptions(const std::filesystem::path& optionsFile, RetrieveViewOptions stored,
                                             bool viewOptionsOverride, const RetrieveViewOptionsAsk& ask) {
  RetrieveViewChoice choice;
  choice.options = stored;
  // With no dialog to show, or nobody to ask, the stored options are used as they are and nothing
  // is written.
  if (!choice.options.ShowDialog(viewOptionsOverride) || !ask) {
    choice.retrieve = true;
    return choice;
  }
  // A refused dialog returns before retrieve is set and before the file is touched.
  if (!ask(choice.options)) return choice;
  choice.retrieve = true;
  // A failed write does not stop the retrieve: the result is not tested, and the message is left
  // in choice.error for the caller.
  WriteFileAtomically(optionsFile, choice.options.ToText(), choice.error);
  return choice;
}

}  // namespace quel
