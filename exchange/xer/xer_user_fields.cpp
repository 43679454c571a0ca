#include "exchange/xer/xer_user_fields.h"

#include "document/brenmo_doc.h"
#include "document/fields/user_field_values.h"
#include "model/fields/task_fields.h"

namespace quel {
namespace {

struct KindOfType {
  std::string_view type;
  int kind;
};

constexpr KindOfType kKinds[] = {
    {"FT_TEXT", 1},  {"FT_START_DATE", 2}, {"FT_END_DATE", 3}, {"FT_INT", 5}, {"FT_FLOAT_2_DECIMALS", 6},
    // An indicator's values are the names of its signs ("UDF_G2"): text.
    {"FT_MONEY", 7}, {"FT_STATICTYPE", 1},
};
constexpr int kOtherKind = 5;

}  // namespace

int XERUserFieldKind(std::string_view logicalDataType) {
  for (const KindOfType& entry : kKinds)
    if (entry.type == logicalDataType) return entry.kind;
  return kOtherKind;
}

void XerUdfValues::Clear() {
  values_.clear();
  indexOfKey_.clear();
}

std::uint64_t XerUdfValues::Key(int fkId, int typeId) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(fkId)) << 32) | static_cast<std::uint32_t>(typeId);
}

void XerUdfValues::Store(XerUdfValue value) {
  const auto [found, added] = indexOfKey_.try_emplace(Key(value.fkId, value.typeId), values_.size());
  if (added)
    values_.push_back(std::move(value));
  else
    values_[found->second] = std::move(value);
}

std::string XerUdfValues::Find(int fkId, int typeId) const {
  const auto found = indexOfKey_.find(Key(fkId, typeId));
  return found == indexOfKey_.end() ? std::string() : values_[found->second].text;
}

int XerUserField::Id(CBrenmoDoc& plan) {
  if (id_ == kUnresolved) id_ = name_.empty() ? -1 : plan.GetTaskFields().FindOrAddUserField(name_, kind_);
  return id_;
}

int XerUserField::SetText(CBrenmoDoc& plan, CTask& task, std::string_view text, bool codeCheck) {
  // A field without a name could never be found again.
  if (name_.empty()) return 1;
  return plan.SetTaskUserFieldText(task, Id(plan), text, codeCheck);
}

void XerUserField::SetInt(CBrenmoDoc& plan, CTask& task, int value) {
  if (!name_.empty()) plan.SetTaskUserFieldInt(task, Id(plan), value);
}

int XerUserField::SetText(CBrenmoDoc& plan, TaskUserFieldBatch& batch, int task, std::string_view text,
                          bool codeCheck) {
  if (name_.empty()) return 1;
  return batch.SetText(task, Id(plan), text, codeCheck);
}

void XerUserField::SetInt(CBrenmoDoc& plan, TaskUserFieldBatch& batch, int task, int value) {
  if (!name_.empty()) batch.SetInt(task, Id(plan), value);
}

}  // namespace quel
