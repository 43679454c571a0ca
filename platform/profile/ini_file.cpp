/*
 * Finds and sets single keys in initialisation text and wraps this in whole-file reads and atomic
 * writes. The two text functions touch no file; the file functions load the text, pass it through
 * them and, for a write, put the result in place of the old file. Names are compared in upper
 * case, while values and the spelling of keys are taken from the line as it stands.
 */
#include "platform/profile/ini_file.h"

#include <cerrno>
#include <system_error>
#include <vector>

#include "core/text.h"
#include "core/text/text_lines.h"
#include "platform/files/atomic_file.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The name between the first '[' and the first ']' after it.
std::string SectionName(std::string_view upperLine) {
  const std::size_t open = upperLine.find('[');
  // The search starts at the '[', so a ']' before it is passed over; with none after it, the name
  // runs to the end of the line.
  const std::size_t close = upperLine.find(']', open);
  return std::string(upperLine.substr(open + 1, close - open - 1));
}

// The upper-cased line begins with the upper-cased key, directly followed by '='.
bool IsKeyLine(std::string_view upperLine, std::string_view upperKey) {
  // The strict comparison of sizes makes sure there is a character to test after the key. "KEY =1"
  // is no line of "KEY", because a space stands where the '=' must be.
  return upperLine.size() > upperKey.size() && upperLine.substr(0, upperKey.size()) == upperKey &&
         upperLine[upperKey.size()] == '=';
}

bool ReadExistingFile(const fs::path& file, std::string& text, bool& existed, std::string& error) {
  std::error_code status;
  existed = fs::exists(file, status);
  // A missing file passes with empty text, but a failed check stops the write; otherwise an
  // existing file could be taken for missing and replaced by one key.
  if (status) {
    error = file.string() + ": " + status.message();
    return false;
  }
  text.clear();
  return !existed || ReadWholeFile(file, text, error);
}

}  // namespace

std::optional<std::string> FindIniLineValue(std::string_view text, std::string_view section, std::string_view key) {
  const std::string wantedSection = MakeUpper(section);
  const std::string wantedKey = MakeUpper(key);
  std::string current;
  for (std::string_view line : SplitTextLines(text)) {
    const std::string upper = MakeUpper(line);
    if (upper.find('[') != std::string::npos && upper.find(']') != std::string::npos) {
      current = SectionName(upper);
      continue;
    }
    if (current != wantedSection || !IsKeyLine(upper, wantedKey)) continue;
    // Cut from the original line, as the upper-cased copy would change the value's case.
    std::string value = Trim(line.substr(line.find('=') + 1));
    // An empty value ends the search, so a later line with the same key is not looked at.
    if (value.empty()) return std::nullopt;
    return value;
  }
  return std::nullopt;
}

std::string SetIniLineValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value) {
  std::vector<std::string> lines;
  for (std::string_view line : SplitTextLines(text)) lines.emplace_back(line);
  const std::string wantedSection = MakeUpper(section);
  const std::string wantedKey = MakeUpper(key);
  std::string current;
  std::optional<std::size_t> sectionLine;
  std::optional<std::size_t> keyLine;
  // The loop ends at the first matching key. Until then each header of the wanted name moves
  // sectionLine on, so with repeated sections a missing key goes under the last of them.
  for (std::size_t i = 0; i < lines.size() && !keyLine; ++i) {
    const std::string upper = MakeUpper(lines[i]);
    if (!upper.empty() && upper.front() == '[' && upper.find(']') != std::string::npos) {
      current = SectionName(upper);
      if (current == wantedSection) sectionLine = i;
    } else if (current == wantedSection && IsKeyLine(upper, wantedKey)) {
      keyLine = i;
    }
  }
  const std::string entry = std::string(key) + "=" + std::string(value);
  if (keyLine) {
    std::string& line = lines[*keyLine];
    // Everything up to and including the first '=' is kept: "Name=old" set to "new" becomes
    // "Name=new", however the caller spells the key.
    line = line.substr(0, line.find('=') + 1) + std::string(value);
  } else if (sectionLine) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*sectionLine + 1), entry);
  } else {
    lines.push_back("[" + std::string(section) + "]");
    lines.push_back(entry);
  }
  std::string result;
  for (const std::string& line : lines) result.append(line).append(kLineEnd);
  return result;
}

std::string ReadIniValue(bool fullPath, const std::string& file, std::string_view section, std::string_view key,
                         std::string_view defaultValue) {
  if (!fullPath) return std::string(defaultValue);
  std::string text, error;
  if (!ReadWholeFile(file, text, error)) return std::string(defaultValue);
  return FindIniLineValue(text, section, key).value_or(std::string(defaultValue));
}

bool WriteIniValue(bool fullPath, const std::string& file, std::string_view section, std::string_view key,
                   std::string_view value, bool backup, std::string* error) {
  std::string failure;
  const auto fail = [&](std::string reason) {
    if (error != nullptr) *error = std::move(reason);
    return false;
  };
  if (!fullPath) return fail(file + ": a file without a folder cannot be written");
  std::string text;
  bool existed = false;
  if (!ReadExistingFile(file, text, existed, failure)) return fail(failure);
  // The backup comes before the replacement, so if it fails the file itself has not been touched.
  if (backup && existed && !WriteFileAtomically(file + ".bak", text, failure)) return fail(failure);
  if (!WriteFileAtomically(file, SetIniLineValue(text, section, key, value), failure)) return fail(failure);
  // Clears the reason of an earlier failure when the caller passes the same string again.
  if (error != nullptr) error->clear();
  return true;
}

}  // namespace quel
