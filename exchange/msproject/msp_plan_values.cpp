#include "exchange/msproject/msp_plan_values.h"

#include <charconv>

#include "document/brenmo_doc.h"

namespace quel {
namespace {

constexpr std::string_view kMspDataName = "MSProject";
constexpr std::string_view kMspDataSection = "Source";
constexpr std::string_view kMspProjectIdKey = "ProjectId";
constexpr std::string_view kMspSourceKey = "File";
constexpr std::string_view kMspCustomFieldsKey = "CustomFields";

std::string MspPlanValue(CBrenmoDoc& plan, std::string_view key) {
  return plan.GetPlanDataValue(kMspDataName, kMspDataSection, key, "");
}

}  // namespace

int GetMspProjectId(CBrenmoDoc& plan) {
  const std::string text = MspPlanValue(plan, kMspProjectIdKey);
  int id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  return error == std::errc() && end == text.data() + text.size() ? id : 0;
}

void SetMspProjectId(CBrenmoDoc& plan, int id) {
  plan.SetPlanDataValue(kMspDataName, kMspDataSection, kMspProjectIdKey, std::to_string(id));
}

std::string GetMspSource(CBrenmoDoc& plan) { return MspPlanValue(plan, kMspSourceKey); }

void SetMspSource(CBrenmoDoc& plan, const std::string& file) {
  plan.SetPlanDataValue(kMspDataName, kMspDataSection, kMspSourceKey, file);
}

std::string GetMspCustomFields(CBrenmoDoc& plan) { return MspPlanValue(plan, kMspCustomFieldsKey); }

void SetMspCustomFields(CBrenmoDoc& plan, const std::string& fields) {
  plan.SetPlanDataValue(kMspDataName, kMspDataSection, kMspCustomFieldsKey, fields);
}

}  // namespace quel
