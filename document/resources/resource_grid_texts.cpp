// The cell texts of the resources grid.
#include "document/resources/resource_grid_texts.h"

#include <charconv>
#include <system_error>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/resources/resource_grid.h"
#include "document/string_ids.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/string_ids.h"
#include "risk/risk.h"

namespace quel {

namespace {

std::string YesNoText(bool flag) { return LoadResString(flag ? kStrYes : kStrNo); }

}  // namespace

// The entry's code decides: 0 or more is a risk index, a profiled code means escalating, anything
// else none. A missing or switched-off risk also reads as none. The kind numbers must match those
// EditField tests.
std::string CostUncertaintyText(const CBrenmoDoc& document, const CSubResourceEntry& entry) {
  int kind = 0;
  if (entry.Code >= 0) {
    const CRisk* risk = document.GetRisk(entry.Code);
    if (risk != nullptr && risk->m_bRiskOn != 0) kind = 2;
  } else if (IsProfiledSubResourceCode(entry.Code)) {
    kind = 1;
  }
  return GetHashToken(LoadResString(kStrCostUncertaintyKinds), kind);
}

// The earliest token wins when several share a first letter. `upper` changes the tokens only, so
// the caller must upper-case the text itself: "DIS" against None, Escalating, Distribution gives
// 2, while "dis" gives -1. Empty text gives -1.
int HashTokenByFirstLetter(const std::string& tokens, const std::string& text, bool upper) {
  if (text.empty()) return -1;
  const int count = CountHashTokens(tokens);
  for (int i = 0; i < count; ++i) {
    std::string token = GetHashToken(tokens, i);
    if (upper) token = MakeUpper(token);
    if (!token.empty() && token.front() == text.front()) return i;
  }
  return -1;
}

std::string PlainDecimal(double value) {
  // Room for the largest double written out in full.
  char buffer[400];
  // Without a precision, to_chars writes the fewest digits that read back as the same value: 0.1
  // gives "0.1" and 2.0 gives "2". It adds no terminator, so the string is cut at result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return "0";
  return std::string(buffer, result.ptr);
}

// The counterpart of EditField, which calls this after storing a value so that the cell shows what
// was kept.
std::string ResourceFieldText(const CBrenmoDoc& document, const CResource& resource, int field) {
  const bool typed = IsTypedResource(document, resource);
  switch (field) {
    case kResFieldId:
      return resource.ID;
    case kResFieldDescription:
      return resource.Description;
    case kResFieldCalendar: {
      const std::vector<std::string> names = document.GetCalendarNames();
      // Both -1 and an index past the last calendar read as no calendar.
      if (resource.Calendar < 0 || resource.Calendar >= static_cast<int>(names.size()))
        return LoadResString(kStrNoCalendar);
      return names[static_cast<std::size_t>(resource.Calendar)];
    }
    case kResFieldLoading:
      // A loading outside 0 to 3 has no name, so asterisks show in its place.
      if (resource.DefaultLoading < 0 || resource.DefaultLoading > 3) return "****";
      return GetHashToken(LoadResString(kStrLoadingNames), resource.DefaultLoading);
    case kResFieldCost:
      // A typed resource shows the amount EditField writes; others show their unit cost, which
      // can't be edited in this column.
      return document.FormatCost(typed ? resource.SubResources.front().Amount : resource.UnitCost);
    case kResFieldSupply:
      if (resource.SupplyType == kSupplyInfinite) return GetHashToken(LoadResString(kStrSupplyKinds), 0);
      if (resource.SupplyType == kSupplyProfiled) return GetHashToken(LoadResString(kStrSupplyKinds), 1);
      return PlainDecimal(resource.SupplyAmount);
    case kResFieldLevel:
      return YesNoText(resource.Level);
    case kResFieldType: {
      // An untyped resource, or one whose first entry points to no existing resource, shows the
      // team type.
      const CResource* type = typed ? document.GetRecords().TryGetResource(resource.SubResources.front().Resource)
                                    : nullptr;
      return type != nullptr ? type->Description : LoadResString(kStrTeamType);
    }
    case kResFieldCalculatedCost:
      return document.FormatCost(resource.UnitCost);
    case kResFieldIsType:
      return YesNoText(resource.IsSystemType);
    case kResFieldCanAssign:
      return YesNoText(resource.IsSystemAssignable);
    case kResFieldCostUncertainty:
      return typed ? CostUncertaintyText(document, resource.SubResources.front()) : std::string();
    case kResFieldUnit:
      // Joined the way EditField splits it, so shown text can be typed back unchanged.
      return resource.PrefixDescriptor.empty() ? resource.UnitOfMeasure
                                               : resource.UnitOfMeasure + "+" + resource.PrefixDescriptor;
    default:
      return {};
  }
}

}  // namespace quel
