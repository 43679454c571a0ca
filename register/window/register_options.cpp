/*
 * Moves the register's options between RR2Options, the user's profile and the `Options` element of
 * the register XML. Two tables pair each flag and each colour with its element name, its profile
 * key and a pointer to its member, and the read and write functions loop over them. The score
 * number, the default shape and the factor are handled by hand in each function. A new flag or
 * colour therefore needs one table row, any other new field a line in all four functions.
 */
#include "register/window/register_options.h"

#include <cmath>
#include <string>
#include <string_view>

#include "platform/profile/profile.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/register_numbers.h"

namespace quel {
namespace {

constexpr std::string_view kOptionsSection = "RR2";

// A flag or whole-number field: its element name and its profile key.
template <typename Field>
struct OptionField {
  std::string_view element;
  std::string_view profileKey;
  Field RR2Options::*member;
};

// The order matters twice: FlagField falls back to the first row, and SpreadCosts has to come
// before SpreadDurations, which borrows its value when an old element lacks one. Element and key
// can differ, but the value is the same in both: IncludeRisksWithScore is stored under
// "ExcludeRisks" without being inverted. Renaming either string loses settings already stored
// under it.
constexpr OptionField<bool> kFlagFields[] = {
    {"IncludeRisksWithScore", "ExcludeRisks", &RR2Options::IncludeRisksWithScore},
    {"SpreadCosts", "SpreadImpacts", &RR2Options::SpreadCosts},
    {"SpreadDurations", "SpreadDurationsImpacts", &RR2Options::SpreadDurations},
    {"CostsIncludeDur", "CostsIncludeDuration", &RR2Options::CostsIncludeDur},
    {"ShowImpactsAsPercent", "ShowImpactsAsPercent", &RR2Options::ShowImpactsAsPercent},
    {"LinkImpacts", "LinkImpacts", &RR2Options::LinkImpacts},
    {"AutoPopulateTaskImpacts", "AutoPopulateTaskImpacts", &RR2Options::AutoPopulateTaskImpacts},
};

constexpr OptionField<ColourRef> kColourFields[] = {
    {"rgbThreat", "rgbThreat", &RR2Options::rgbThreat},
    {"rgbOpportunity", "rgbOpportunity", &RR2Options::rgbOpportunity},
    {"rgbCurrent", "rgbCurrent", &RR2Options::rgbCurrent},
    {"rgbTarget", "rgbTarget", &RR2Options::rgbTarget},
    {"rgbMitigate", "rgbMitigate", &RR2Options::rgbMitigate},
    {"rgbEliminate", "rgbEliminate", &RR2Options::rgbEliminate},
    {"rgbAccept", "rgbAccept", &RR2Options::rgbAccept},
    {"rgbTransfer", "rgbTransfer", &RR2Options::rgbTransfer},
};

const OptionField<bool>& FlagField(std::string_view element) {
  for (const auto& field : kFlagFields)
    if (field.element == element) return field;
  // Reached for a name that is not in the table. The one name passed in this code,
  // "IncludeRisksWithScore", is found in the loop.
  return kFlagFields[0];
}

// Whole percent, as the options dialog stores the factor.
int FactorToPercent(double factor) { return static_cast<int>(std::trunc(factor * 100.0)); }

}  // namespace

// Starts from the built-in values and passes each as the fallback of its own read, so a missing
// key leaves its field unchanged.
RR2Options ReadRegisterOptionsProfile(const Profile* profile) {
  RR2Options options;
  if (profile == nullptr) return options;
  for (const auto& field : kFlagFields)
    options.*field.member = profile->GetProfileInt(kOptionsSection, field.profileKey, options.*field.member ? 1 : 0) != 0;
  for (const auto& field : kColourFields)
    options.*field.member = static_cast<ColourRef>(
        profile->GetProfileInt(kOptionsSection, field.profileKey, static_cast<int>(options.*field.member)));
  options.IncludeRisksWithScoreNum = profile->GetProfileInt(kOptionsSection, "ExcludeScore", 0);
  options.DefaultShape = profile->GetProfileInt(kOptionsSection, "DefaultImpactShape", options.DefaultShape);
  // The missing key shows the round trip: the default 2.0 goes in as 200 and comes back as 2.0.
  options.MaxVHValue = profile->GetProfileInt(kOptionsSection, "MaxVHBoundary", FactorToPercent(options.MaxVHValue)) / 100.0;
  return options;
}

void WriteRegisterOptionsProfile(const RR2Options& options, Profile& profile) {
  for (const auto& field : kFlagFields) profile.WriteProfileInt(kOptionsSection, field.profileKey, options.*field.member ? 1 : 0);
  for (const auto& field : kColourFields)
    profile.WriteProfileInt(kOptionsSection, field.profileKey, static_cast<int>(options.*field.member));
  profile.WriteProfileInt(kOptionsSection, "ExcludeScore", options.IncludeRisksWithScoreNum);
  profile.WriteProfileInt(kOptionsSection, "DefaultImpactShape", options.DefaultShape);
  // Digits beyond whole percent are cut off: 1.257 is stored as 125 and read back as 1.25. The XML
  // element takes the factor itself, not the percentage.
  profile.WriteProfileInt(kOptionsSection, "MaxVHBoundary", FactorToPercent(options.MaxVHValue));
}

void WriteRegisterOptionsXml(const RR2Options& options, CXmlNodeWrapper& element) {
  const auto flag = [&](std::string_view name) {
    element.SetChildBool(name, options.*FlagField(name).member);
  };
  // Written ahead of the loop so that its number can follow it directly; the loop over the flags
  // skips this field, which would otherwise appear twice.
  flag("IncludeRisksWithScore");
  element.SetChildInt("IncludeRisksWithScoreNum", options.IncludeRisksWithScoreNum);
  element.SetChildInt("DefaultShape", options.DefaultShape);
  element.SetChildText("MaxVHValue", RegisterPointText(options.MaxVHValue));
  for (const auto& field : kFlagFields)
    if (field.member != &RR2Options::IncludeRisksWithScore) element.SetChildBool(field.element, options.*field.member);
  for (const auto& field : kColourFields)
    element.SetChildText(field.element, std::to_string(static_cast<long long>(options.*field.member)));
}

// `options` is both the source of the fallbacks and the result, so what the caller puts in
// beforehand decides what an incomplete element yields.
void ReadRegisterOptionsXml(RR2Options& options, const CXmlNodeWrapper& element, const CBrenmoDoc* document) {
  for (const auto& field : kFlagFields) {
    bool fallback = options.*field.member;
    // SpreadCosts has already been read at this point. If the element says false for it and has no
    // SpreadDurations, both end up false, although the built-in default of SpreadDurations is
    // true.
    if (field.member == &RR2Options::SpreadDurations) fallback = options.SpreadCosts;
    options.*field.member = element.GetChildBool(field.element, fallback);
  }
  options.IncludeRisksWithScoreNum = element.GetChildInt("IncludeRisksWithScoreNum", options.IncludeRisksWithScoreNum);
  options.DefaultShape = element.GetChildInt("DefaultShape", options.DefaultShape);
  const std::string factor = element.GetChildText("MaxVHValue");
  // Parsed only when there is text, so an empty or missing child keeps the factor instead of going
  // through the number reader.
  if (!factor.empty()) options.MaxVHValue = ReadRegisterNumber(factor, document);
  for (const auto& field : kColourFields) {
    const std::string text = element.GetChildText(field.element);
    // An empty colour element is treated like a missing one: the colour stays as it was.
    if (text.empty()) continue;
    options.*field.member = static_cast<ColourRef>(element.GetChildInt(field.element, static_cast<int>(options.*field.member)));
  }
}

}  // namespace quel
