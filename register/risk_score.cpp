/*
 * Keeps one scale of a risk scheme as parallel slots of threshold number, threshold text and
 * weight, and turns them into level descriptions and XML. Numbers and texts mirror each other:
 * setting a number reformats the texts, setting a text reparses the numbers, in both cases for
 * slot 0 up to the linked level set's count. Without a linked set neither conversion runs, so the
 * link has to come first. The type selects the text format and must be set before the thresholds.
 * The document supplies number, cost and duration formats; without one, plain point numbers are
 * used.
 */
#include "register/risk_score.h"

#include <cctype>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "model/dates/duration_text.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/xml/xml_value_forms.h"
#include "register/register_numbers.h"
#include "register/string_ids.h"

namespace quel {

namespace {

// Slot 0 stands for no level, and the real levels start at 1. Setters ignore a slot outside the
// range, and getters answer a neutral value.
bool IsValidSlot(int slot) { return slot >= 0 && slot < kRiskLevelSlots; }

// The order has to follow the numeric codes of RiskScoreType, because TypeName indexes by code.
// WriteXml stores these names, and SetTypeFromText must recognise them by their first letters.
constexpr const char* kScoreTypeNames[] = {"Tolerance", "Probability", "Cost",     "Schedule",
                                           "User",      "Manageability", "Proximity"};

}  // namespace

CRiskScore::CRiskScore(const CBrenmoDoc* document) : document_(document) {
  const std::string undefined = LoadResString(kStrUndefinedThreshold);
  for (int slot = 0; slot < kRiskLevelSlots; ++slot) {
    thresholdTexts_[slot] = undefined;
    weights_[slot] = 1.0;
  }
}

// On a free-text scale only the number changes, since FormatThresholdTexts leaves such texts
// alone.
void CRiskScore::SetThresholdValue(int slot, double value) {
  if (!IsValidSlot(slot)) return;
  thresholds_[slot] = value;
  FormatThresholdTexts();
}

// All slots up to the level count are reparsed from their texts, not just this one.
void CRiskScore::SetThresholdText(int slot, std::string_view text) {
  if (!IsValidSlot(slot)) return;
  thresholdTexts_[slot] = std::string(text);
  ParseThresholdTexts();
}

double CRiskScore::GetThresholdValue(int slot) const { return IsValidSlot(slot) ? thresholds_[slot] : 0.0; }

std::string CRiskScore::PlainNumberText(double value) const {
  return document_ ? document_->FormatDecimalTrimmed(value) : RegisterPointText(value);
}

std::string CRiskScore::DisplayText(double value, std::string_view text) const {
  switch (type) {
    case RiskScoreType::Probability:
      return PlainNumberText(value) + "%";
    case RiskScoreType::Cost:
      return document_ ? document_->FormatCost(value) : RegisterPointText(value);
    case RiskScoreType::Schedule:
    case RiskScoreType::Proximity: {
      if (!document_) return RegisterPointText(value);
      // The value counts the plan's own time unit.
      const DurationText durations = document_->GetDurationText();
      // FormatDuration takes subunits, so the number goes out as text and back through
      // ParseDuration, which reads it in the plan's periods. If that fails, the bare number is
      // shown.
      int subUnits = 0;
      if (!durations.ParseDuration(subUnits, document_->FormatDecimalTrimmed(value), true, false,
                                   durations.Settings().PlanPeriods())) {
        return PlainNumberText(value);
      }
      return durations.FormatDuration(subUnits, false);
    }
    case RiskScoreType::User:
    case RiskScoreType::Manageability:
      return std::string(text);
    default:
      return PlainNumberText(value);
  }
}

// Free text comes back as stored. For other types the answer is built from the number, with its
// unit only for display: a probability of 30 gives "30%" or "30".
std::string CRiskScore::GetThresholdText(int slot, bool forDisplay) const {
  if (!IsValidSlot(slot)) return {};
  if (HasFreeText()) return thresholdTexts_[slot];
  return forDisplay ? DisplayText(thresholds_[slot], thresholdTexts_[slot]) : PlainNumberText(thresholds_[slot]);
}

// Free-text scales must be left out: DisplayText gets an empty text here and would blank their
// descriptions.
void CRiskScore::FormatThresholdTexts() {
  if (!levels_ || HasFreeText()) return;
  for (int slot = 0; slot <= levels_->GetCount(); ++slot) thresholdTexts_[slot] = DisplayText(thresholds_[slot], {});
}

double CRiskScore::ParseValueText(std::string_view text) const {
  return document_ ? document_->ParseNumber(text, true) : ParseDoublePrefix(text);
}

// Free-text scales are parsed too, unlike in FormatThresholdTexts; their numbers change, while the
// texts remain what is shown.
void CRiskScore::ParseThresholdTexts() {
  if (!levels_) return;
  for (int slot = 0; slot <= levels_->GetCount(); ++slot) thresholds_[slot] = ParseValueText(thresholdTexts_[slot]);
}

double CRiskScore::GetWeight(int slot) const { return IsValidSlot(slot) ? weights_[slot] : 1.0; }

void CRiskScore::SetWeight(int slot, double weight) {
  if (IsValidSlot(slot)) weights_[slot] = weight;
}

std::string CRiskScore::GetWeightText(int slot) const { return IsValidSlot(slot) ? PlainNumberText(weights_[slot]) : ""; }

void CRiskScore::SetWeightFromText(int slot, std::string_view text) {
  if (IsValidSlot(slot)) weights_[slot] = ParseValueText(text);
}

// Banded types describe a level by its own limit and the next one. With five levels and
// probability limits 10, 30, 50 and 70 in slots 2 to 5, level 1 uses "10%", level 3 uses "30%" and
// "50%", and level 5 uses "70%". Other types show the slot's text alone.
std::string CRiskScore::GetLevelDescription(int level) const {
  if (!IsValidSlot(level)) return {};
  const std::string none = levels_ ? levels_->fullNames[0] : std::string();
  if (level == 0) return none;
  const bool banded = type == RiskScoreType::Tolerance || type == RiskScoreType::Probability ||
                      type == RiskScoreType::Cost || type == RiskScoreType::Schedule;
  if (!banded) return thresholdTexts_[level];
  const int count = GetLevelCount();
  if (level == 1) return Format(LoadResString(kStrLevelUpTo), thresholdTexts_[2]);
  if (level == count) return Format(LoadResString(kStrLevelOrHigher), thresholdTexts_[level]);
  // Level 9 has no next slot to read; it gets here when the level count is not 9.
  if (level + 1 >= kRiskLevelSlots) return thresholdTexts_[level];
  return Format(LoadResString(kStrLevelRange), thresholdTexts_[level], thresholdTexts_[level + 1]);
}

std::string CRiskScore::GetFullLevelDescription(int level) const {
  const std::string shortName = levels_ && IsValidSlot(level) ? levels_->shortNames[level] : std::string();
  return Format(LoadResString(kStrFullLevelDescription), shortName, GetLevelDescription(level));
}

// Runs from the highest level down to 0 and appends without clearing. With five levels and an
// empty vector, entry 0 is level 5 and entry 5 is level 0.
void CRiskScore::GetLevelDescriptions(std::vector<std::string>& descriptions) const {
  for (int level = GetLevelCount(); level >= 0; --level) descriptions.push_back(GetFullLevelDescription(level));
}

std::string CRiskScore::TypeName(RiskScoreType type) {
  const int code = static_cast<int>(type);
  return code >= 0 && code <= 6 ? kScoreTypeNames[code] : "User";
}

std::string CRiskScore::GetTypeName() const { return TypeName(type); }

// The first letter decides, in either case; only "prox" needs four letters, to part it from
// Probability. Empty or unknown text gives User.
void CRiskScore::SetTypeFromText(std::string_view text) {
  type = RiskScoreType::User;
  if (text.empty()) return;
  std::string lower(text.substr(0, 4));
  // The cast to unsigned char is needed because std::tolower is undefined for negative char
  // values.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  switch (lower[0]) {
    case 'c': type = RiskScoreType::Cost; break;
    case 'p': type = lower == "prox" ? RiskScoreType::Proximity : RiskScoreType::Probability; break;
    case 'm':
    case 'r': type = RiskScoreType::Manageability; break;
    case 's': type = RiskScoreType::Schedule; break;
    case 't': type = RiskScoreType::Tolerance; break;
    default: break;
  }
}

// The document stays the target's own, but the level set pointer is copied. After a copy between
// schemes the scale refers to the source's set until it is linked again.
void CRiskScore::CopyFrom(const CRiskScore& other) {
  name = other.name;
  useImpact = other.useImpact;
  type = other.type;
  levels_ = other.levels_;
  for (int slot = 0; slot < kRiskLevelSlots; ++slot) {
    thresholds_[slot] = other.thresholds_[slot];
    thresholdTexts_[slot] = other.thresholdTexts_[slot];
    weights_[slot] = other.weights_[slot];
  }
}

// A negative order leaves out the Order element, and a scale with no level set gets an empty
// Thresholds element. Slot 0 is not stored.
void CRiskScore::WriteXml(CXmlNodeWrapper& element, int order) {
  element.SetAttribute("Name", name);
  element.SetChildText("Name", name);
  if (order >= 0) element.SetChildInt("Order", order);
  element.SetChildText("UseImpact", XmlBoolText(useImpact));
  element.SetChildText("Type", GetTypeName());
  element.SetChildText("LevelType", levels_ ? levels_->name : std::string());
  CXmlNodeWrapper thresholds = element.InsertChildElement(0, "Thresholds");
  if (!levels_) return;
  thresholds.SetAttribute("LevelName", levels_->name);
  // Brings the texts in line with the current numbers, type and level count, since the
  // descriptions written below are built from them.
  FormatThresholdTexts();
  for (int level = 1; level <= levels_->GetCount(); ++level) {
    CXmlNodeWrapper threshold = thresholds.AppendChildElement("Threshold");
    threshold.SetAttributeInt("Level", level);
    threshold.SetChildInt("Level", level);
    // Plain point numbers, so that a plan with other separators reads them alike.
    threshold.SetChildText("Value", HasFreeText() ? thresholdTexts_[level] : RegisterPointText(thresholds_[level]));
    // Both descriptions are derived text; ReadXml takes only Level, Value and Weighting from a
    // threshold.
    threshold.SetChildText("Description", GetLevelDescription(level));
    threshold.SetChildText("FullLevelDescription", GetFullLevelDescription(level));
    threshold.SetChildText("Weighting", FormatDouble(weights_[level]));
  }
}

// An absent Name keeps the current one, an absent UseImpact counts as true, and an absent Type
// gives User. The level set must be linked beforehand, or the thresholds are skipped.
void CRiskScore::ReadXml(const CXmlNodeWrapper& element) {
  if (element.FindNode("Name").IsValid()) name = element.GetChildText("Name");
  const CXmlNodeWrapper use = element.FindNode("UseImpact");
  useImpact = !use.IsValid() || use.GetText() == "true";
  SetTypeFromText(element.GetChildText("Type"));
  const CXmlNodeWrapper thresholds = element.FindNode("Thresholds");
  if (!levels_ || !thresholds.IsValid()) return;
  const CXmlNodeListWrapper list = thresholds.SelectNodes("Threshold");
  for (int i = 0; i < list.GetCount(); ++i) {
    const CXmlNodeWrapper threshold = list.GetItem(i);
    const std::string levelText = threshold.GetChildText("Level");
    std::size_t used = 0;
    const long long level = ParseIntegerPrefix(levelText, &used);
    // Keeps the index within slots 1 to 9. Slots the file does not mention keep their values, and
    // a repeated level overwrites the earlier one.
    if (used == 0 || level < 1 || level > kRiskMaxLevels) continue;
    const std::string value = threshold.GetChildText("Value");
    thresholdTexts_[level] = value;
    thresholds_[level] = ReadRegisterNumber(value, document_);
    const CXmlNodeWrapper weighting = threshold.FindNode("Weighting");
    weights_[level] = weighting.IsValid() ? ReadRegisterNumber(weighting.GetText(), document_) : 1.0;
  }
  // Turns the raw texts just read into display form, so a probability stored as "30" becomes
  // "30%"; free texts stay as read.
  FormatThresholdTexts();
}

}  // namespace quel
