#pragma once
// The plan's ordered collection of task field definitions. The position of a
// definition is its field id: 0-202 are the built-in fields, user fields
// follow from 203 in definition order, and id -1 gives a fallback definition
// named "** Unknown Field **".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/fields/task_field.h"

namespace quel {

// Number of built-in fields; the first user field has this id.
inline constexpr int kBuiltInFieldCount = 203;
// Pseudo id of the plan's data date, found by the code "<Data Date>".
inline constexpr int kDataDateFieldId = 500;

class CTaskFields {
 public:
  // An empty collection: only the fallback definition exists.
  CTaskFields();
  CTaskFields(const CTaskFields&) = delete;
  CTaskFields& operator=(const CTaskFields&) = delete;
  CTaskFields(CTaskFields&&) noexcept = default;
  CTaskFields& operator=(CTaskFields&&) noexcept = default;

  // The definition of an id; -1 and every other id outside the collection
  // give the fallback definition, so a stale id still yields names and
  // attributes.
  const CTaskField& GetField(int id) const;
  // The definition of an id for changing it; null for an id outside the
  // collection (the fallback definition is never handed out for editing).
  CTaskField* GetEditableField(int id);
  int GetCount() const { return static_cast<int>(fields_.size()); }

  // Sizes the collection to the built-in fields, each a new default
  // definition; the field table builder of a new plan then sets each one.
  void ResetBuiltInFields();
  // Writes the table attributes of a built-in field; an id outside the
  // collection is ignored.
  void SetBuiltInField(int id, std::string_view code, int maxLength, int type, bool editable, int totalKind,
                       int numberStyle, bool offerSort, bool offerFilter, bool offerColumn, bool offerBoxContents,
                       bool offerBarText, bool offerDatePoint, bool offerResourceSheet, int defaultWidth, int category);

  // Appends a copy of the definition as a user field (type attributes,
  // editable, width 12, category 5, Index = its id, Heading2 = its name;
  // Heading1, GUID and code values as given). Returns the new field id.
  int AddUserField(const CTaskField& field);
  // The id of the user field of that name (ignoring case); when there is
  // none, a new user field of that name and type is added and its id given.
  int FindOrAddUserField(std::string_view name, int type);

  // User fields only (ids from 203): the first whose long name equals the
  // name ignoring case. id -1 and false when none.
  bool FindUserFieldByName(int& id, std::string_view name) const;
  // The first definition (from id 0) whose GUID equals the text exactly.
  bool FindFieldByGuid(int& id, std::string_view guid) const;
  // "<Data Date>" (ignoring case) gives the pseudo id 500 and false. Any
  // other code is upper-cased, blank-padded and cut to four characters and
  // compared with the definitions' codes.
  bool FindFieldByCode(int& id, std::string_view code) const;

  // Removing or inserting shifts the ids of the definitions after the index;
  // stored field references recover through CFieldName::Resolve. Indexes
  // outside the collection are ignored (DetachField then gives null).
  void RemoveField(int index);
  std::unique_ptr<CTaskField> DetachField(int index);
  // Takes ownership; an index outside 0..GetCount() appends, a null
  // definition is ignored.
  void InsertField(int index, std::unique_ptr<CTaskField> field);
  // Deletes every user field.
  void RemoveUserFields();

 private:
  bool IsValidId(int id) const { return id >= 0 && id < GetCount(); }

  std::vector<std::unique_ptr<CTaskField>> fields_;
  CTaskField fallback_;
};

}  // namespace quel
