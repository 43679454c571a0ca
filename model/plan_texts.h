#pragma once
// The plan's named texts: free texts that the risk register, views, reports,
// importers, automation clients and modules keep beside the records, often
// as INI-style sections inside one entry. The plan document forwards its
// plan-data operations here and saves the whole list with the plan.
//
// Stored form: an ordered list of strings. Element 0 is the index, the names
// of all entries each preceded by '#' ("#A#B#C"); element i holds the text of
// the i-th name. Split at '#', the index gives one piece more than there are
// names, piece 0 being the empty text in front of the first '#', so a name's
// piece number is the position of its text. A new plan has an empty list;
// the first lookup gives it an empty index.
//
// Names are normalised before use: every '#' removed, then upper-cased, so
// "rr2-xml" and "#RR2-#XML" address the entry "RR2-XML". A name that is empty
// after that would address the index itself: it is refused (nothing is read,
// created or changed; reads give the empty text or the default).
#include <string>
#include <string_view>

#include "core/text/ini_text.h"
#include "core/text/tokens.h"

namespace quel {

class PlanTexts {
 public:
  // The stored form of a name: '#' characters removed, upper-cased.
  static std::string NormalisePlanDataName(std::string_view name);

  // Position of the entry in the list, or -1. With `create` a missing entry
  // is added with an empty text at the end and its position returned.
  // Gives the list its index when it is empty (unless the name is refused).
  int FindPlanDataIndex(std::string_view name, bool create);
  // A copy of the entry's text. Reading creates the entry, empty, when it is
  // missing, and that entry is saved with the plan.
  std::string GetPlanData(std::string_view name);
  // Replaces the entry's text, creating the entry when it is missing.
  void SetPlanData(std::string_view name, std::string_view text);
  // Removes the entry; later entries move one position down. False when the
  // entry did not exist (nothing is created then).
  bool DeletePlanData(std::string_view name);

  // The value of `key` in `section` of the entry's INI-style text, or the
  // default when the section, the key or its value is missing. Creates the
  // entry like GetPlanData.
  std::string GetPlanDataValue(std::string_view name, std::string_view section, std::string_view key,
                               std::string_view defaultValue,
                               std::string_view charsToTrim = kIniTrimCharacters);
  // Sets, inserts or (with an empty value) removes `key=value` in `section`
  // of the entry's text; an empty key with an empty value removes the
  // section. Creates the entry like SetPlanData.
  void SetPlanDataValue(std::string_view name, std::string_view section, std::string_view key,
                        std::string_view value);

  // The whole list, index included, as the plan file stores it.
  const StringArray& Strings() const { return strings_; }
  // Replaces the whole list (as a plan file is read). Refused, and the list
  // kept as it was, unless IsValidList holds.
  bool ReplaceStrings(StringArray strings);
  // True for an empty list, or for an index that starts with '#' (or is
  // empty) and names, once each and none of them empty, exactly the elements
  // that follow it.
  static bool IsValidList(const StringArray& strings);

 private:
  StringArray strings_;
};

}  // namespace quel
