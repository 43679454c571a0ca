/*
 * Reads and changes single entries of INI text by cutting it into lines and scanning for a section
 * header, then for the key below it. Reading returns a copy of the value, while writing edits the
 * list of lines and joins it into a new string. Both stop at the next line that starts with "[",
 * so a second section of the same name is not reached.
 */
#include "core/text/ini_text.h"

#include <vector>

#include "core/text.h"
#include "core/text/text_trim.h"

namespace quel {

namespace {

constexpr std::string_view kLineBreak = "\r\n";

// The lines of the text: the pieces between CR LF pairs, a last empty piece
// left out (so a CR LF that ends the text makes no line).
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t begin = 0;
  // A lone CR or LF does not end a line; it stays in the piece.
  for (std::size_t hit; (hit = text.find(kLineBreak, begin)) != std::string_view::npos;
       begin = hit + kLineBreak.size())
    lines.push_back(text.substr(begin, hit - begin));
  if (begin < text.size()) lines.push_back(text.substr(begin));
  return lines;
}

std::string HeaderLine(std::string_view section) {
  std::string header = "[";
  header.append(section);
  header += ']';
  return header;
}

}  // namespace

std::string GetIniTextValue(std::string_view iniText, std::string_view section, std::string_view key,
                            std::string_view defaultValue, std::string_view charsToTrim) {
  const std::string header = HeaderLine(section);
  bool inSection = false;
  for (std::string_view rawLine : SplitLines(iniText)) {
    const std::string_view line = TrimView(rawLine, charsToTrim);
    if (!inSection) {
      inSection = EqualsNoCase(line, header);
      continue;
    }
    if (!line.empty() && line.front() == '[') break;
    const std::size_t equals = line.find('=');
    // The part before the equals sign is compared untrimmed, so "Width =5" does not match the key
    // "Width".
    if (equals == std::string_view::npos || !EqualsNoCase(line.substr(0, equals), key)) continue;
    const std::string_view value = TrimView(line.substr(equals + 1), charsToTrim);
    // The first entry of the key decides: if its value is empty, a later duplicate is not
    // consulted.
    return std::string(value.empty() ? defaultValue : value);
  }
  return std::string(defaultValue);
}

void SetIniTextValue(std::string& iniText, std::string_view section, std::string_view key, std::string_view value) {
  const bool removeEntry = value.empty();
  const bool removeSection = removeEntry && key.empty();
  const std::string header = HeaderLine(section);
  std::string entry(key);
  entry += '=';
  // The equals sign belongs to the prefix, so the key "Width" does not match the line
  // "WidthMax=3".
  const std::string keyPrefix = entry;
  entry.append(value);

  std::vector<std::string_view> lines = SplitLines(iniText);
  std::vector<std::string_view>::difference_type insertAt = -1;  // the line after the header, once found
  bool changed = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = TrimView(lines[i], kWhiteSpace);
    if (insertAt < 0) {
      if (!EqualsNoCase(line, header)) continue;
      insertAt = static_cast<std::ptrdiff_t>(i) + 1;
      if (removeSection) {
        std::size_t end = i + 1;
        while (end < lines.size()) {
          const std::string_view next = TrimView(lines[end], kWhiteSpace);
          if (next.empty() || next.front() == '[') break;
          ++end;
        }
        // For the lines "[A]", "x=1", "", "[B]" this erases the first two and keeps the empty one.
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i), lines.begin() + static_cast<std::ptrdiff_t>(end));
        changed = true;
        break;
      }
      continue;
    }
    if (!line.empty() && line.front() == '[') break;
    if (StartsWithNoCase(line, keyPrefix)) {
      if (removeEntry) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      else lines[i] = entry;
      changed = true;
      break;
    }
  }
  if (!changed) {
    if (removeEntry) return;  // nothing to remove: the text stays as it was
    if (insertAt < 0) {
      lines.push_back(header);
      lines.push_back(entry);
    } else {
      lines.insert(lines.begin() + insertAt, entry);
    }
  }
  // The lines are views into `iniText`, `header` and `entry`, so the result is built apart and
  // assigned only once they have all been copied.
  std::string joined;
  joined.reserve(iniText.size() + entry.size() + header.size() + 2 * kLineBreak.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined.append(kLineBreak);
    joined.append(lines[i]);
  }
  iniText = std::move(joined);
}

}  // namespace quel
