// The plan wrapper's plan user field operations: the plan's own values of
// six kinds in numbered slots, and the description of every slot. A slot
// outside its kind's count is refused before anything is read or stored.
#include "automation/binding/plan_wrapper.h"
#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "model/dates/any_date.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

constexpr int kErrorValueOutOfRange = 5001;
// The kinds run without a gap from text to flag, and SlotDocument tests a caller's kind against
// these two ends. The same numbers go on to the document's comment calls, so renumbering them
// would move descriptions to other kinds.
constexpr int kKindText = 0;
constexpr int kKindInteger = 1;
constexpr int kKindDecimal = 2;
constexpr int kKindStartDate = 3;
constexpr int kKindFinishDate = 4;
constexpr int kKindFlag = 5;
// Texts and flags have 30 slots, the other kinds 15.
constexpr int kWideSlotCount = 30;
constexpr int kNarrowSlotCount = 15;

// Any number that is neither text nor flag gets the narrow count, even one that is no kind at all,
// so the kind itself has to be tested separately.
int SlotCount(int kind) { return kind == kKindText || kind == kKindFlag ? kWideSlotCount : kNarrowSlotCount; }

}  // namespace

// The gate of every operation below: a null result means stop and return false. The returned plan
// is for reading; the setters only test it and let StoreAndAfterChange hand them the plan to
// write.
CBrenmoDoc* CPlanWrapper::SlotDocument(int kind, int slot) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return nullptr;
  // Slots count from 0: text slot 29 passes and 30 is refused, while for a decimal 14 is the last
  // that passes.
  if (kind < kKindText || kind > kKindFlag || slot < 0 || slot >= SlotCount(kind)) {
    Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
    return nullptr;
  }
  return plan;
}

// On false, `text` keeps whatever the caller had in it; the other getters treat their out value
// the same way.
bool CPlanWrapper::GetUserText(int slot, std::string& text) {
  const CBrenmoDoc* plan = SlotDocument(kKindText, slot);
  if (plan != nullptr) text = plan->GetPlanUserText(slot);
  return plan != nullptr;
}

bool CPlanWrapper::SetUserText(int slot, const std::string& text) {
  // The && keeps a refused slot from reaching StoreAndAfterChange, so a refusal neither stores nor
  // triggers the after-change work.
  return SlotDocument(kKindText, slot) != nullptr &&
         StoreAndAfterChange([&](CBrenmoDoc& plan) { plan.SetPlanUserText(text, slot); });
}

bool CPlanWrapper::GetUserInteger(int slot, int& value) {
  const CBrenmoDoc* plan = SlotDocument(kKindInteger, slot);
  if (plan != nullptr) value = plan->GetPlanUserInt(slot);
  return plan != nullptr;
}

bool CPlanWrapper::SetUserInteger(int slot, int value) {
  // The document takes the value first and the slot second. Both are int here, so swapping them
  // would compile and write the slot number into another slot.
  return SlotDocument(kKindInteger, slot) != nullptr &&
         StoreAndAfterChange([&](CBrenmoDoc& plan) { plan.SetPlanUserInt(value, slot); });
}

bool CPlanWrapper::GetUserDecimal(int slot, double& value) {
  const CBrenmoDoc* plan = SlotDocument(kKindDecimal, slot);
  if (plan != nullptr) value = plan->GetPlanUserNumber(slot);
  return plan != nullptr;
}

bool CPlanWrapper::SetUserDecimal(int slot, double value) {
  return SlotDocument(kKindDecimal, slot) != nullptr &&
         StoreAndAfterChange([&](CBrenmoDoc& plan) { plan.SetPlanUserNumber(value, slot); });
}

bool CPlanWrapper::GetUserFlag(int slot, int& value) {
  const CBrenmoDoc* plan = SlotDocument(kKindFlag, slot);
  if (plan != nullptr) value = plan->GetPlanUserFlag(slot);
  return plan != nullptr;
}

// The int goes to the document as given; it is not reduced to 0 or 1 here.
bool CPlanWrapper::SetUserFlag(int slot, int value) {
  return SlotDocument(kKindFlag, slot) != nullptr &&
         StoreAndAfterChange([&](CBrenmoDoc& plan) { plan.SetPlanUserFlag(value, slot); });
}

bool CPlanWrapper::GetUserDate(bool finish, int slot, double& value) {
  // Start and finish dates are separate kinds with 15 slots each, so slot 3 names two independent
  // dates.
  const CBrenmoDoc* plan = SlotDocument(finish ? kKindFinishDate : kKindStartDate, slot);
  if (plan == nullptr) return false;
  const CAnyDate date = finish ? plan->GetPlanUserFinishDate(slot) : plan->GetPlanUserStartDate(slot);
  // A calendar-free date keeps no time of day: it reads at midnight.
  const OleDateTime day = date.IsValid() && !date.IsBlank() ? date.GetOleDate() : OleDateTime();
  // A day that is not valid reads as 0.0 and the call still succeeds; false is kept for a refused
  // slot or a plan that is not there.
  value = day.IsValid() ? day.GetValue() : 0.0;
  return true;
}

bool CPlanWrapper::SetUserDate(bool finish, int slot, double value) {
  const int kind = finish ? kKindFinishDate : kKindStartDate;
  if (SlotDocument(kind, slot) == nullptr) return false;
  // DATE 0.0 and a day off the plan's time axis leave the slot without a date.
  return StoreAndAfterChange([&](CBrenmoDoc& plan) {
    // The date is built inside the store step because its conversion needs the plan's own dates.
    // `finish` steers both the conversion and the choice of slot set, so the two must agree.
    const CAnyDate date(OleDateTime(value), finish, plan.GetDates());
    if (finish)
      plan.SetPlanUserFinishDate(date, slot);
    else
      plan.SetPlanUserStartDate(date, slot);
  });
}

// The only pair of operations where the kind comes from the caller, which is why SlotDocument
// checks it: kind 5 with slot 29 passes, kind 3 with slot 15 or kind 6 with any slot is refused.
bool CPlanWrapper::GetUserFieldDescription(int kind, int slot, std::string& text) {
  const CBrenmoDoc* plan = SlotDocument(kind, slot);
  if (plan != nullptr) plan->GetPlanUserComment(kind, slot, text);
  return plan != nullptr;
}

bool CPlanWrapper::SetUserFieldDescription(int kind, int slot, const std::string& text) {
  return SlotDocument(kind, slot) != nullptr &&
         StoreAndAfterChange([&](CBrenmoDoc& plan) { plan.SetPlanUserComment(kind, slot, text); });
}

}  // namespace quel
