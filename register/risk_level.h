#pragma once
// The level set of one scale of the scoring scheme: its name, the number of
// levels and, per slot, a short name, a full name and a colour. Slot 0 is
// the level of no rating; slots 1..n are the scale's levels (at most 9).
#include <string>
#include <string_view>
#include "core/colour_ref.h"

namespace quel {

class CXmlNodeWrapper;

inline constexpr int kRiskLevelSlots = 10;
inline constexpr int kRiskMaxLevels = kRiskLevelSlots - 1;

// A level count held within 0..9; anything else would walk past the slots.
int ClampRiskLevelCount(int count);
// A level read from outside: itself within 0..9, else 0.
int CheckedRiskLevel(int level);

class CRiskLevel {
 public:
  // Five levels named by the naming rule, every colour white.
  CRiskLevel();
  // The count named by the rule; the colours are the caller's.
  explicit CRiskLevel(int count);
  virtual ~CRiskLevel() = default;

  // Stores the count (held within 0..9); for 2..9 also names slots 0..n by
  // the naming rule.
  void SetLevelNames(int count);
  // -1: every colour white; 0: the current count; 2..9: the default colours
  // of slots 1..n; anything else changes nothing.
  void SetDefaultColours(int count);
  int GetCount() const { return count_; }
  void SetCount(int count) { count_ = ClampRiskLevelCount(count); }
  // The first level 0..n whose short name (or, when asked, full name)
  // equals the text's first word without regard to case; 0 for none.
  int FindLevelByName(std::string_view text, bool alsoFullNames) const;
  // Count, names and colours; the set's own name stays.
  void CopyLevels(const CRiskLevel& other);

  // Inserts this set's `LevelType` at position 0 of the `LevelTypes` element.
  void WriteXml(CXmlNodeWrapper& levelTypes) const;
  // Reads a `LevelType` element.
  void ReadXml(const CXmlNodeWrapper& levelType);

  std::string name;
  std::string shortNames[kRiskLevelSlots];
  std::string fullNames[kRiskLevelSlots];
  ColourRef colours[kRiskLevelSlots] = {};

 private:
  int count_ = 0;
};

}  // namespace quel
