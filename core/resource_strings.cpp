#include "core/resource_strings.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

#include "core/compiled_strings.h"
#include "core/dates/number_conversion.h"
#include "core/text/printf_placeholders.h"

namespace quel {

namespace {

using Overlay = std::map<unsigned int, std::string>;

// The overlay is process-wide, like the resource library it stands for; it is
// swapped whole so that readers never see half a table. Texts are read on
// many threads at once (a large plan's risk texts): a reader takes no lock,
// and none at all touches shared state while no overlay is loaded.
std::atomic<std::shared_ptr<const Overlay>>& OverlaySlot() {
  static std::atomic<std::shared_ptr<const Overlay>> overlay;
  return overlay;
}
std::atomic<bool>& OverlayLoaded() {
  static std::atomic<bool> loaded{false};
  return loaded;
}
std::atomic<std::uint64_t>& OverlayRevision() {
  static std::atomic<std::uint64_t> revision{0};
  return revision;
}
// Serialises the writers.
std::mutex& OverlayMutex() {
  static std::mutex mutex;
  return mutex;
}

const CompiledString* BuiltInEntry(unsigned int number) {
  const CompiledString* begin = kCompiledStrings;
  const CompiledString* end = kCompiledStrings + kCompiledStringCount;
  const CompiledString* hit = std::lower_bound(
      begin, end, number, [](const CompiledString& entry, unsigned int n) { return entry.number < n; });
  return hit != end && hit->number == number ? hit : nullptr;
}

bool UnescapeOverlayText(const std::string& in, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\') {
      out += in[i];
      continue;
    }
    if (++i >= in.size()) return false;
    switch (in[i]) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      default: return false;
    }
  }
  return true;
}

}  // namespace

std::string LoadResString(unsigned int number) {
  const std::shared_ptr<const Overlay> overlay =
      OverlayLoaded().load(std::memory_order_acquire) ? OverlaySlot().load(std::memory_order_acquire) : nullptr;
  if (overlay) {
    const auto hit = overlay->find(number);
    if (hit != overlay->end()) return hit->second;
  }
  const CompiledString* entry = BuiltInEntry(number);
  return entry ? std::string(entry->text) : std::string();
}

namespace {

// Where the table's name columns ("\tfolder\tName" closing the line) begin
// after `from`, or npos when the line does not end with them.
std::size_t NameColumnsStart(const std::string& line, std::size_t from) {
  const std::size_t nameTab = line.rfind('\t');
  if (nameTab == std::string::npos || nameTab <= from) return std::string::npos;
  const std::size_t folderTab = line.rfind('\t', nameTab - 1);
  if (folderTab == std::string::npos || folderTab < from || folderTab + 1 == nameTab) return std::string::npos;
  const std::string_view name(line.data() + nameTab + 1, line.size() - nameTab - 1);
  const auto isAlpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  const auto isAlnum = [&](char c) { return isAlpha(c) || (c >= '0' && c <= '9'); };
  if (name.empty() || !isAlpha(name.front()) || !std::all_of(name.begin(), name.end(), isAlnum)) {
    return std::string::npos;
  }
  for (std::size_t i = folderTab + 1; i < nameTab; ++i) {
    const char c = line[i];
    if (!isAlnum(c) && c != '/' && c != '_') return std::string::npos;
  }
  return folderTab;
}

}  // namespace

bool LoadStringOverlay(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot open the language file";
    return false;
  }
  auto overlay = std::make_shared<Overlay>();
  std::string line;
  for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const auto where = [&] { return file.string() + ", line " + std::to_string(lineNumber) + ": "; };
    const std::size_t tab = line.find('\t');
    std::size_t used = 0;
    const long long number = tab == std::string::npos ? -1 : ParseIntegerPrefix(line.substr(0, tab), &used);
    // A plain text may carry the table's "p" marker after its number.
    if (tab != std::string::npos && used + 1 == tab && line[used] == 'p') ++used;
    if (tab == std::string::npos || used != tab || number < 0 || number > 65535) {
      error = where() + "expected a string number, a tab and the text";
      return false;
    }
    // A language file made from the table may keep its name columns (a
    // folder and a name after the text); any other raw tab is part of the
    // text, as it always was.
    const std::size_t textEnd = NameColumnsStart(line, tab + 1);
    std::string text;
    if (!UnescapeOverlayText(line.substr(tab + 1, textEnd == std::string::npos ? textEnd : textEnd - tab - 1), text)) {
      error = where() + "unknown escape in the text";
      return false;
    }
    std::string builtInSignature;
    std::string signature;
    const CompiledString* builtIn = BuiltInEntry(static_cast<unsigned int>(number));
    const bool plain = builtIn && builtIn->plain;
    if (builtIn) CheckPrintfPlaceholders(builtIn->text, nullptr, &builtInSignature);
    if (!plain && (!CheckPrintfPlaceholders(text, nullptr, &signature) || signature != builtInSignature)) {
      error = where() + "the placeholders of string " + std::to_string(number) + " do not match the original text";
      return false;
    }
    (*overlay)[static_cast<unsigned int>(number)] = std::move(text);
  }
  std::lock_guard lock(OverlayMutex());
  OverlaySlot().store(std::move(overlay), std::memory_order_release);
  OverlayLoaded().store(true, std::memory_order_release);
  ++OverlayRevision();
  return true;
}

void ClearStringOverlay() {
  std::lock_guard lock(OverlayMutex());
  OverlayLoaded().store(false, std::memory_order_release);
  OverlaySlot().store(nullptr, std::memory_order_release);
  ++OverlayRevision();
}

std::uint64_t StringTableRevision() { return OverlayRevision().load(); }

}  // namespace quel
