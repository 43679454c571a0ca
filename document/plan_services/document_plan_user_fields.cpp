// The plan-level user values (texts, integers, numbers, flags, start and
// finish dates, each with a comment) and the text form of the merged-plan
// list.
#include <string>
#include <string_view>

#include "core/dates/number_conversion.h"
#include "core/dates/numbers_dates.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/document_parts.h"
#include "document/files/document_file_state.h"
#include "document/merge/merge_list_text.h"
#include "model/dates/any_date.h"

namespace quel {

namespace {

// Keeps the plan's user values, addressed by kind and zero-based index. Texts, integers, numbers,
// flags and the comments live in the companion values of the file state, while the dates live in
// the document parts. Typed setters and getters do the storing; the two text functions pick one of
// them by kind and convert on the way. Comments of all kinds share one array, split into ranges by
// kind. Indexes are checked before an array is touched: a setter skips a bad one and a getter
// gives a default.
constexpr int kKindText = 0;
constexpr int kKindInteger = 1;
constexpr int kKindNumber = 2;
constexpr int kKindStartDate = 3;
constexpr int kKindFinishDate = 4;
constexpr int kKindFlag = 5;
// Each index owns two neighbouring dates, so there are half as many indexes as dates: index 2 uses
// element 4 for its start and element 5 for its finish.
constexpr int kDateSlots = kPlanUserDateCount / 2;
// Has to cover the highest position PlanUserCommentIndex gives for a valid index. The dates begin
// at 90, which leaves 30 places for 15 pairs.
constexpr int kCommentCount = 120;

// The test for negatives has to come before Slot, which converts to an unsigned type where -1
// would become a huge position.
bool InSlots(int index, int count) { return index >= 0 && index < count; }
std::size_t Slot(int index) { return static_cast<std::size_t>(index); }

}  // namespace

// An index out of range stores nothing and still returns true, so the result does not tell whether
// the value was kept. The other typed setters behave the same way.
bool CBrenmoDoc::SetPlanUserText(std::string_view text, int index) {
  PlanUserValues& user = file_->companion.values.userValues;
  if (InSlots(index, PlanUserValues::kTextCount)) user.texts[Slot(index)] = std::string(text);
  return true;
}

bool CBrenmoDoc::SetPlanUserInt(int value, int index) {
  PlanUserValues& user = file_->companion.values.userValues;
  if (InSlots(index, PlanUserValues::kIntegerCount)) user.integers[Slot(index)] = value;
  return true;
}

bool CBrenmoDoc::SetPlanUserNumber(double value, int index) {
  PlanUserValues& user = file_->companion.values.userValues;
  if (InSlots(index, PlanUserValues::kDecimalCount)) user.decimals[Slot(index)] = value;
  return true;
}

bool CBrenmoDoc::SetPlanUserFlag(int value, int index) {
  PlanUserValues& user = file_->companion.values.userValues;
  if (InSlots(index, PlanUserValues::kFlagCount)) user.flags[Slot(index)] = value;
  return true;
}

// Start dates and finish dates alternate in the one array of dates.
bool CBrenmoDoc::SetPlanUserStartDate(const CAnyDate& date, int index) {
  if (InSlots(index, kDateSlots)) PlanUserDate(2 * index) = date;
  return true;
}

bool CBrenmoDoc::SetPlanUserFinishDate(const CAnyDate& date, int index) {
  if (InSlots(index, kDateSlots)) PlanUserDate(2 * index + 1) = date;
  return true;
}

std::string CBrenmoDoc::GetPlanUserText(int index) const {
  const PlanUserValues& user = file_->companion.values.userValues;
  return InSlots(index, PlanUserValues::kTextCount) ? user.texts[Slot(index)] : std::string();
}

int CBrenmoDoc::GetPlanUserInt(int index) const {
  const PlanUserValues& user = file_->companion.values.userValues;
  return InSlots(index, PlanUserValues::kIntegerCount) ? user.integers[Slot(index)] : 0;
}

double CBrenmoDoc::GetPlanUserNumber(int index) const {
  const PlanUserValues& user = file_->companion.values.userValues;
  return InSlots(index, PlanUserValues::kDecimalCount) ? user.decimals[Slot(index)] : 0.0;
}

int CBrenmoDoc::GetPlanUserFlag(int index) const {
  const PlanUserValues& user = file_->companion.values.userValues;
  return InSlots(index, PlanUserValues::kFlagCount) ? user.flags[Slot(index)] : 0;
}

// An index out of range gives a new date built on the plan's own date settings rather than an
// entry of the array.
CAnyDate CBrenmoDoc::GetPlanUserStartDate(int index) const {
  return InSlots(index, kDateSlots) ? parts_->planUserDates_[Slot(2 * index)] : CAnyDate(&parts_->dates_);
}

CAnyDate CBrenmoDoc::GetPlanUserFinishDate(int index) const {
  return InSlots(index, kDateSlots) ? parts_->planUserDates_[Slot(2 * index + 1)] : CAnyDate(&parts_->dates_);
}

// Because the typed setters return true even for an index they ignore, each case tests the range
// first, and a failed test also skips the parsing. The result is false for a bad index and for a
// kind without a case here, flags among them.
bool CBrenmoDoc::SetPlanUserFieldFromText(std::string_view text, int kind, int index) {
  const auto fits = [index](int count) { return InSlots(index, count); };
  switch (kind) {
    case kKindText:
      return fits(PlanUserValues::kTextCount) && SetPlanUserText(text, index);
    case kKindInteger:
      return fits(PlanUserValues::kIntegerCount) && SetPlanUserInt(ParseIntPrefix(text), index);
    case kKindNumber:
      return fits(PlanUserValues::kDecimalCount) && SetPlanUserNumber(ParseNumber(text, true), index);
    case kKindStartDate:
      // The flag passed to CAnyDate is false for a start and true for a finish; it is the only
      // difference in how the two texts are read.
      return fits(kDateSlots) && SetPlanUserStartDate(CAnyDate(text, false, parts_->dates_), index);
    case kKindFinishDate:
      return fits(kDateSlots) && SetPlanUserFinishDate(CAnyDate(text, true, parts_->dates_), index);
    default:
      return false;
  }
}

// A bad index cannot be told from a default value: an integer out of range reads as 0 and is
// returned as the text of 0. Flags and unknown kinds give an empty text.
std::string CBrenmoDoc::GetPlanUserFieldText(int kind, int index) const {
  switch (kind) {
    case kKindText:
      return GetPlanUserText(index);
    case kKindInteger:
      return IntToText(GetPlanUserInt(index));
    case kKindNumber:
      return parts_->numberFormat_.FormatDecimal(GetPlanUserNumber(index));
    case kKindStartDate:
      return GetPlanUserStartDate(index).FormatText(GetDateFormat());
    case kKindFinishDate:
      return GetPlanUserFinishDate(index).FormatText(GetDateFormat());
    default:
      return {};
  }
}

// Maps a kind and index to a place in the shared comment array: texts from 0, integers from 30,
// numbers from 45, flags from 60, date pairs from 90. The start date with index 3 lands on 96 and
// its finish on 97. Changing an offset would attach comments already stored to other fields.
int CBrenmoDoc::PlanUserCommentIndex(int kind, int index) {
  switch (kind) {
    case kKindInteger:
      return index + 30;
    case kKindNumber:
      return index + 45;
    case kKindStartDate:
      return 2 * index + 90;
    case kKindFinishDate:
      return 2 * index + 91;
    case kKindFlag:
      return index + 60;
    default:
      return index;
  }
}

bool CBrenmoDoc::SetPlanUserComment(int kind, int index, std::string_view text) {
  const int position = PlanUserCommentIndex(kind, index);
  if (!InSlots(position, kCommentCount)) return false;
  StringArray& comments = file_->companion.values.userValues.comments;
  // The array may be shorter than the full layout, so it is grown before the first write; existing
  // comments keep their places.
  if (comments.size() < Slot(kCommentCount)) comments.resize(Slot(kCommentCount));
  comments[Slot(position)] = std::string(text);
  return true;
}

// Returns false, leaving the caller's text untouched, only when the position is outside the
// layout. A position the array has not grown to yet counts as an empty comment and returns true.
bool CBrenmoDoc::GetPlanUserComment(int kind, int index, std::string& text) const {
  const int position = PlanUserCommentIndex(kind, index);
  const StringArray& comments = file_->companion.values.userValues.comments;
  if (!InSlots(position, kCommentCount)) return false;
  text = Slot(position) < comments.size() ? comments[Slot(position)] : std::string();
  return true;
}

std::string CBrenmoDoc::MergeListToText() const {
  return JoinMergeListText(file_->companion.values.mergedPlans);
}

// The list is not cleared here, so the plans it already holds are still in it when the new lines
// are handed over.
bool CBrenmoDoc::MergeListFromText(std::string_view text) {
  AppendMergeListLines(text, file_->companion.values.mergedPlans);
  return true;
}

}  // namespace quel
