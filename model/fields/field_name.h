#pragma once
// A stored reference to a task field, as sort keys, filters, sheet columns,
// view settings, imports and reports keep it. A built-in field is referenced
// by id; a user field by its name and GUID, so that the reference survives
// the field being renamed, moved or deleted and defined again.
//
// Functions taking a CTaskFields are given the plan document's field
// collection.
#include <string>
#include <string_view>

namespace quel {

class CTaskFields;

class CFieldName {
 public:
  CFieldName() = default;
  // The default reference, then SetField(fields, fieldId).
  CFieldName(const CTaskFields& fields, int fieldId);

  // Points the reference at a field id. A user field (203 up to the count)
  // becomes a by-name reference with its upper-cased name and GUID (an id at
  // or beyond the count leaves the reference unchanged); result 1. The
  // numbered generic user fields of the built-in table (74-98, 118-137)
  // become by-name references to "User Text 1" ... "User Finish Date 15"
  // with FieldId -1, and the result is the type code such a user field is to
  // be created with (for CTaskFields::FindOrAddUserField). Any other id is a
  // reference by id; result 1.
  int SetField(const CTaskFields& fields, int id);

  // The field's current id, updating the reference: a field found by its
  // GUID gives its current id and name; a reference without a GUID adopts
  // the GUID of the user field it names. -1 when the field no longer exists
  // (the name is kept, so a field defined again under it is found again).
  int Resolve(const CTaskFields& fields);
  // The current id without changing the reference.
  int FindCurrentId(const CTaskFields& fields) const;

  int GetFieldId() const { return FieldId; }
  const std::string& GetName() const { return Name; }
  // The long name of the field at FieldId, or Name when FieldId is -1.
  std::string GetDisplayName(const CTaskFields& fields) const;

  // The stored form: "^^%4d^^" of the id for a reference by id, the name for
  // a by-name reference (resolved first when the fields are given).
  std::string ToText(const CTaskFields& fields);
  std::string ToText() const;
  // Reads the stored form; the GUID is emptied.
  void FromText(std::string_view text);

  std::string Name;
  int FieldId = -1;
  // The reference is to a user field and is re-found by GUID and name.
  bool ByName = false;
  std::string Guid;
};

}  // namespace quel
