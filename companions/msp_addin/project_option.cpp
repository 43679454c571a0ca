/*
 * Reads and replaces "name=value." entries inside a project's keywords, leaving the other text
 * there as it is. The two text functions do the work without a host; the two project functions
 * fetch the keywords, pass them through and, for a write, put the whole text back. Writing relies
 * on reading to learn the old value.
 */
#include "companions/msp_addin/project_option.h"

#include <optional>

#include "companions/msp_addin/addin_host.h"
#include "core/text.h"

namespace quel {

namespace {

// The byte offset of the first occurrence of `what` in `text` from `from`,
// without regard to case; npos when none.
std::size_t FindNoCase(std::string_view text, std::string_view what, std::size_t from = 0) {
  if (what.empty())
    return from <= text.size() ? from : std::string_view::npos;
  // Adding to `at` rather than subtracting sizes avoids unsigned wrap-around when `what` is longer
  // than `text`.
  for (std::size_t at = from; at + what.size() <= text.size(); ++at)
    if (EqualsNoCase(text.substr(at, what.size()), what))
      return at;
  return std::string_view::npos;
}

}  // namespace

std::string ReadOptionFromText(std::string_view keywords, std::string_view name, std::string_view defaultValue) {
  const std::size_t at = FindNoCase(keywords, name);
  if (at == std::string_view::npos)
    return std::string(defaultValue);
  const std::size_t equals = at + name.size();
  if (equals >= keywords.size() || keywords[equals] != '=')
    return std::string(defaultValue);
  const std::size_t end = keywords.find('.', equals + 1);
  if (end == std::string_view::npos)
    return std::string(defaultValue);
  // For "QuellarionUnit=Day." the equals sign is at 14 and the stop at 18, so 3 characters from 15
  // are taken.
  return std::string(keywords.substr(equals + 1, end - equals - 1));
}

std::string WriteOptionIntoText(std::string_view keywords, std::string_view name, std::string_view value) {
  // With no entry present the value reads as empty and this becomes "Name=.", which also matches
  // an entry whose value is empty.
  const std::string oldEntry = std::string(name) + "=" + ReadOptionFromText(keywords, name, "") + ".";
  const std::string newEntry = std::string(name) + "=" + std::string(value) + ".";
  if (FindNoCase(keywords, oldEntry) == std::string_view::npos)
    return std::string(keywords) + newEntry;
  std::string result;
  std::size_t from = 0;
  // The search resumes after the old entry in the source text, so inserted text is never searched
  // and the loop ends even when old and new are equal.
  for (std::size_t at; (at = FindNoCase(keywords, oldEntry, from)) != std::string_view::npos; from = at + oldEntry.size()) {
    result.append(keywords.substr(from, at - from));
    result += newEntry;
  }
  result.append(keywords.substr(from));
  return result;
}

std::string ReadProjectOption(IAddinHost& host, std::string_view name, std::string_view defaultValue) {
  const std::optional<std::string> keywords = host.ProjectKeywords();
  return keywords ? ReadOptionFromText(*keywords, name, defaultValue) : std::string(defaultValue);
}

void WriteProjectOption(IAddinHost& host, std::string_view name, std::string_view value) {
  if (const std::optional<std::string> keywords = host.ProjectKeywords())
    host.SetProjectKeywords(WriteOptionIntoText(*keywords, name, value));
}

}  // namespace quel
