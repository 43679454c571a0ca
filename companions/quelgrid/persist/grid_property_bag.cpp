/*
 * Keeps named values in a small ordered list and turns them into lines of text and back. Values
 * are escaped on the way out, so each entry stays on one line, and unescaped on the way in. The
 * picture has no part in the text form.
 */
#include "companions/quelgrid/persist/grid_property_bag.h"

#include <algorithm>
#include <utility>

namespace quel {

namespace {

std::string EscapedBagValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (const char c : value) {
    // The backslash itself must be doubled: otherwise C:\new would come back with a line break
    // after the colon.
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

std::string UnescapedBagValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash at the very end stands for itself; before a character other than n or r it is
    // dropped and that character kept.
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    const char next = value[++i];
    out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return out;
}

}  // namespace

void GridPropertyBag::Write(std::string_view key, std::string value, std::string_view defaultValue) {
  // Reading a value back therefore needs the same default, because an absent key is all that is
  // left of it.
  if (value != defaultValue) {
    Set(key, std::move(value));
    return;
  }
  const auto found = std::find_if(values_.begin(), values_.end(), [&](const auto& entry) { return entry.first == key; });
  if (found != values_.end()) values_.erase(found);
}

void GridPropertyBag::Set(std::string_view key, std::string value) {
  const auto found = std::find_if(values_.begin(), values_.end(), [&](const auto& entry) { return entry.first == key; });
  if (found != values_.end()) {
    // A replaced value keeps its place in the order.
    found->second = std::move(value);
  } else {
    values_.emplace_back(std::string(key), std::move(value));
  }
}

std::optional<std::string> GridPropertyBag::Read(std::string_view key) const {
  const auto found = std::find_if(values_.begin(), values_.end(), [&](const auto& entry) { return entry.first == key; });
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

std::string GridPropertyBag::Text() const {
  std::string text;
  for (const auto& [key, value] : values_) text += key + "=" + EscapedBagValue(value) + "\n";
  return text;
}

GridPropertyBag GridPropertyBag::FromText(std::string_view text) {
  GridPropertyBag bag;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Removes the ending of a CRLF line; a carriage return belonging to a value is escaped and not
    // affected.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) continue;
    // The first equals sign ends the key, so "a=b=c" stores "b=c" under "a".
    bag.Set(line.substr(0, equals), UnescapedBagValue(line.substr(equals + 1)));
  }
  return bag;
}

}  // namespace quel
