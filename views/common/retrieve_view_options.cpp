/*
 * Keeps a set of integer switches as "key=value" text and decides whether the user is asked about
 * them. The values lie in the order of kRetrieveViewSwitches, so Get, Set and the text reader find
 * their place with RetrieveViewSwitchIndex. ChooseRetrieveViewOptions reads the file over the
 * defaults, runs the ask callback when ShowDialog calls for it, and writes the text back only
 * after the callback agreed.
 */
#include "views/common/retrieve_view_options.h"

#include <charconv>

#include "platform/files/atomic_file.h"

namespace quel {
namespace {

// Dropping '\r' at the end matters: ToText ends its lines with "\r\n" and the reader splits at
// '\n' alone.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

}  // namespace

int RetrieveViewSwitchIndex(std::string_view key) {
  for (int n = 0; n < kRetrieveViewSwitchCount; ++n)
    if (key == kRetrieveViewSwitches[static_cast<std::size_t>(n)].key) return n;
  return -1;
}

RetrieveViewOptions::RetrieveViewOptions() {
  for (std::size_t n = 0; n < values_.size(); ++n) values_[n] = kRetrieveViewSwitches[n].defaultValue;
}

// Begins with the defaults, so a line without '=', with an unknown key or with a bad number leaves
// its switch as it was. A repeated key keeps its last valid value.
RetrieveViewOptions RetrieveViewOptions::FromText(std::string_view text) {
  RetrieveViewOptions options;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const int index = RetrieveViewSwitchIndex(Trimmed(line.substr(0, equals)));
    if (index < 0) continue;
    const std::string_view number = Trimmed(line.substr(equals + 1));
    int value = 0;
    const auto [rest, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The number must fill the whole value: "1x" is skipped, not read as 1.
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
  return index < 0 ? 0 : values_[static_cast<std::size_t>(index)];
}

void RetrieveViewOptions::Set(std::string_view key, int value) {
  const int index = RetrieveViewSwitchIndex(key);
  if (index >= 0) values_[static_cast<std::size_t>(index)] = value;
}

RetrieveViewChoice ChooseRetrieveViewOptions(const std::filesystem::path& optionsFile, bool viewOptionsOverride,
                                             const RetrieveViewOptionsAsk& ask) {
  RetrieveViewChoice choice;
  std::string text;
  std::string readError;
  if (ReadWholeFile(optionsFile, text, readError)) choice.options = RetrieveViewOptions::FromText(text);
  if (!choice.options.ShowDialog(viewOptionsOverride)) {
    choice.retrieve = true;
    return choice;
  }
  // Declining, or having no callback, returns before the file is written.
  if (!ask || !ask(choice.options)) return choice;
  choice.retrieve = true;
  WriteFileAtomically(optionsFile, choice.options.ToText(), choice.error);
  return choice;
}

}  // namespace quel
