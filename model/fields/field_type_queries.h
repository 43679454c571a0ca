#pragma once
// Questions about a task field id that need the plan's field definitions.
// Callers pass the plan document's field collection.

namespace quel {

class CTaskFields;

// True for the built-in finish-date fields (13, 15, 17, 19, 21, 116, 140,
// 202) and, when the fields are given, for every user field of type Finish
// Date.
bool IsFinishDateField(int fieldId, const CTaskFields* fields);
// The id when the field is offered where a date position is chosen,
// otherwise 0.
int GetDatePositionField(int fieldId, const CTaskFields& fields);

}  // namespace quel
