#pragma once
// A sort specification: up to 50 keys, each a task field with a direction
// and, for texts, the character from which the text counts, plus the
// options that keep the summary structure, group by group code, compare
// case-sensitively or order a logic trace. Views, sort files, the plan's
// library of named sorts and the levelling priority keep one each.
#include <array>
#include <cstdint>
#include <string>

#include "model/fields/field_name.h"

namespace quel {

class CTaskFields;
class CValueArchive;

// A key Length meaning the whole text (shown "All").
inline constexpr std::int32_t kSortKeyLengthAll = 2147483647;

struct CSortKey {
  CFieldName Field;
  bool Descending = false;
  // First character of a text value that counts, from 1; 0 from the start.
  std::int32_t Position = 0;
  // Characters that count; kept, compared and stored with the key.
  std::int32_t Length = 0;
};

class CSortSpec {
 public:
  static constexpr int kMaxKeys = 50;

  // The fields are the plan's, which the keys name; they must outlive the
  // specification (null: keys are compared and stored by their references
  // only).
  explicit CSortSpec(CTaskFields* fields = nullptr);

  // Every key becomes field 0 (ID) ascending; no keys in use, no grouping.
  void ClearKeys();
  // Everything but TraceOrder and Title.
  void Copy(const CSortSpec& other);
  // The next key slot, now in use; -1 when all 50 are.
  int AddKey();
  CSortKey& GetKey(int index) { return keys_[Slot(index)]; }
  const CSortKey& GetKey(int index) const { return keys_[Slot(index)]; }
  const CFieldName& GetKeyField(int index) const { return GetKey(index).Field; }

  // Same fields, name and file path ignoring case, options and all 50 keys
  // (fields by their current id); KeyCount, TraceOrder and Title take no part.
  bool operator==(const CSortSpec& other) const;
  bool operator!=(const CSortSpec& other) const { return !(*this == other); }
  // By name, ignoring case.
  bool operator<(const CSortSpec& other) const;

  CTaskFields* GetFields() const { return fields_; }
  void SetFields(CTaskFields* fields) { fields_ = fields; }
  const std::string& GetName() const { return Name; }
  void SetName(std::string name) { Name = std::move(name); }
  const std::string& GetTitle() const { return Title; }
  void SetTitle(std::string title) { Title = std::move(title); }
  const std::string& GetFilePath() const { return FilePath; }
  void SetFilePath(std::string path) { FilePath = std::move(path); }
  bool GetKeepSummaryStructure() const { return KeepSummaryStructure; }
  void SetKeepSummaryStructure(bool on) { KeepSummaryStructure = on; }
  bool GetOrderByGroupCode() const { return OrderByGroupCode; }
  void SetOrderByGroupCode(bool on) { OrderByGroupCode = on; }
  bool GetCaseSensitive() const { return CaseSensitive; }
  void SetCaseSensitive(bool on) { CaseSensitive = on; }
  int GetKeyCount() const { return KeyCount; }
  bool GetTraceOrder() const { return TraceOrder; }
  void SetTraceOrder(bool on) { TraceOrder = on; }

  // "None" without keys; else the title; else, without a name, the first
  // key's field name followed by "..." when there are more keys; else the name.
  std::string GetDisplayName() const;

  // The stored form, in either direction. A stored key count outside 0-50
  // is reported like a failed check; its keys are read past and the first
  // 50 kept, so nothing is written beyond the key table.
  void Serialize(CValueArchive& archive);

 private:
  static std::size_t Slot(int index) {
    return static_cast<std::size_t>(index < 0 ? 0 : index >= kMaxKeys ? kMaxKeys - 1 : index);
  }

  CTaskFields* fields_ = nullptr;
  std::string Name;
  std::array<CSortKey, kMaxKeys> keys_;
  bool KeepSummaryStructure = true;
  bool OrderByGroupCode = false;
  bool CaseSensitive = false;
  int KeyCount = 0;
  bool TraceOrder = false;
  std::string Title;
  std::string FilePath;
};

}  // namespace quel
