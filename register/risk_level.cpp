/*
 * Holds the names, colours and count of one rating scale in parallel slots, where slot 0 stands
 * for no rating. Names come from two resource lists through a table of positions chosen by the
 * level count, or from a stored LevelType element. The count limits name lookup and writing, while
 * copying takes the unused slots as well. Naming and colouring are separate steps, so a change of
 * count leaves the colours as they were.
 */
#include "register/risk_level.h"

#include <cctype>

#include "core/resource_strings.h"
#include "core/text/colour_text.h"
#include "core/text/tokens.h"
#include "core/dates/number_conversion.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/string_ids.h"

namespace quel {

namespace {

constexpr ColourRef kLevelWhite = MakeRgb(0xFF, 0xFF, 0xFF);
constexpr ColourRef kLevelGreen = MakeRgb(0x00, 0xFF, 0x00);
constexpr ColourRef kLevelYellow = MakeRgb(0xFF, 0xFF, 0x00);
constexpr ColourRef kLevelOlive = MakeRgb(0x80, 0x80, 0x00);
constexpr ColourRef kLevelRed = MakeRgb(0xFF, 0x00, 0x00);
constexpr ColourRef kLevelMaroon = MakeRgb(0x80, 0x00, 0x00);

// Positions in the naming lists of the names of levels 1..n, per count.
// The lists run N, M, L, H, VL, VH, EL, EH, UL, UH.
constexpr int kLevelNamePositions[kRiskLevelSlots][kRiskMaxLevels] = {
    {},
    {},
    {2, 3},
    {2, 1, 3},
    {4, 2, 3, 5},
    {4, 2, 1, 3, 5},
    {6, 4, 2, 3, 5, 7},
    {6, 4, 2, 1, 3, 5, 7},
    {8, 6, 4, 2, 3, 5, 7, 9},
    {8, 6, 4, 2, 1, 3, 5, 7, 9},
};

std::string LowerLevelText(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

int ClampRiskLevelCount(int count) { return count < 0 ? 0 : (count > kRiskMaxLevels ? kRiskMaxLevels : count); }

// Unlike the clamp above, a bad level falls to "no rating" and not to the nearest end: 12 gives 0
// here, but 9 there.
int CheckedRiskLevel(int level) { return level >= 0 && level <= kRiskMaxLevels ? level : 0; }

CRiskLevel::CRiskLevel() : CRiskLevel(5) { SetDefaultColours(-1); }

CRiskLevel::CRiskLevel(int count) {
  for (ColourRef& colour : colours) colour = kLevelWhite;
  SetLevelNames(count);
}

void CRiskLevel::SetLevelNames(int count) {
  count_ = ClampRiskLevelCount(count);
  // The count is already stored at this point, so a count of 0, 1 or 12 changes it (12 to 9) and
  // leaves the names untouched.
  if (count < 2 || count > kRiskMaxLevels) return;
  const std::string shortList = LoadResString(kStrLevelShortNames);
  const std::string fullList = LoadResString(kStrLevelFullNames);
  shortNames[0] = GetToken(shortList, 0, U'#');
  fullNames[0] = GetToken(fullList, 0, U'#');
  for (int level = 1; level <= count; ++level) {
    // The row is the count and the column the level less one. For three levels the row is 2, 1, 3,
    // which picks L, M and H from the list.
    const int position = kLevelNamePositions[count][level - 1];
    shortNames[level] = GetToken(shortList, position, U'#');
    fullNames[level] = GetToken(fullList, position, U'#');
  }
}

void CRiskLevel::SetDefaultColours(int count) {
  if (count == -1) {
    for (ColourRef& colour : colours) colour = kLevelWhite;
    return;
  }
  // Turns 0 into the stored count before the range check, so a scale with fewer than two levels
  // keeps its colours.
  if (count == 0) count = count_;
  if (count < 2 || count > kRiskMaxLevels) return;
  if (count == 2) {
    colours[1] = kLevelGreen;
    colours[2] = kLevelRed;
    return;
  }
  if (count == 3) {
    colours[1] = kLevelGreen;
    colours[2] = kLevelYellow;
    colours[3] = kLevelRed;
    return;
  }
  colours[1] = kLevelGreen;
  colours[2] = kLevelYellow;
  colours[3] = kLevelOlive;
  colours[4] = kLevelRed;
  // From level 5 up the colour repeats: six levels run green, yellow, olive, red, maroon, maroon.
  // Slot 0 and the slots above the count keep what they had.
  for (int level = 5; level <= count; ++level) colours[level] = kLevelMaroon;
}

int CRiskLevel::FindLevelByName(std::string_view text, bool alsoFullNames) const {
  std::string word = LowerLevelText(text);
  // Cuts the text at the first blank, so "H (4)" is looked up as "h".
  if (const auto blank = word.find(' '); blank != std::string::npos) word.erase(blank);
  for (int level = 0; level <= count_; ++level) {
    if (LowerLevelText(shortNames[level]) == word) return level;
    if (alsoFullNames && LowerLevelText(fullNames[level]) == word) return level;
  }
  // The same result as a match on slot 0, so callers cannot tell an unknown name from the name of
  // no rating.
  return 0;
}

void CRiskLevel::CopyLevels(const CRiskLevel& other) {
  count_ = other.count_;
  for (int slot = 0; slot < kRiskLevelSlots; ++slot) {
    shortNames[slot] = other.shortNames[slot];
    fullNames[slot] = other.fullNames[slot];
    colours[slot] = other.colours[slot];
  }
}

void CRiskLevel::WriteXml(CXmlNodeWrapper& levelTypes) const {
  // Inserting at position 0 means that sets written one after another end up in reverse order.
  CXmlNodeWrapper levelType = levelTypes.InsertChildElement(0, "LevelType");
  levelType.SetAttribute("Name", name);
  CXmlNodeWrapper levels = levelType.AppendChildElement("Levels");
  for (int level = 0; level <= count_; ++level) {
    CXmlNodeWrapper element = levels.AppendChildElement("Level");
    element.SetAttributeInt("Position", level);
    element.SetChildText("ShortName", shortNames[level]);
    element.SetChildText("FullName", fullNames[level]);
    element.SetChildText("Color", ColourToHexText(colours[level]));
  }
}

void CRiskLevel::ReadXml(const CXmlNodeWrapper& levelType) {
  name = levelType.GetAttribute("Name");
  const CXmlNodeListWrapper levels = levelType.SelectNodes("Levels/Level");
  // The count restarts only when there are at least two levels; with fewer, the earlier count
  // stays as the lower limit.
  if (levels.GetCount() > 1) count_ = 0;
  for (int i = 0; i < levels.GetCount(); ++i) {
    const CXmlNodeWrapper element = levels.GetItem(i);
    const std::string positionText = element.GetAttribute("Position");
    std::size_t used = 0;
    const long long position = ParseIntegerPrefix(positionText, &used);
    // Testing used tells a text without a number from a real position 0, which would otherwise
    // overwrite slot 0.
    if (used == 0 || position < 0 || position > kRiskMaxLevels) continue;
    const int level = static_cast<int>(position);
    shortNames[level] = element.GetChildText("ShortName");
    fullNames[level] = element.GetChildText("FullName");
    colours[level] = HexTextToColour(element.GetChildText("Color"));
    // The count is the highest position seen, not the number of elements: positions 0, 1 and 4
    // give 4, and slots 2 and 3 keep their former contents.
    if (level > count_) count_ = level;
  }
}

}  // namespace quel
