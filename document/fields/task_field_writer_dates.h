#pragma once
// Field rules of a task's durations and of the dates a user may set:
// original and remaining duration (7, 8), interim remaining duration (117),
// the start and nudged date (14, 109), the baseline dates (20, 21), the
// constraint (183, 184), the just-in-time window (201, 202) and the
// suspend-and-resume settings (159-163). The dates the time analysis
// computes (15-19, 22-27) are refused with edit error 15.
//
// Durations are read in the task's calendar and the column's duration unit,
// never negative; dates in the plan's date format. A text the parser
// refuses (reported by the parser with showMessages) ends the write with 1.
#include <string_view>

#include "document/fields/task_field_writer.h"

namespace quel {

// No when the text's first character, upper-cased, is the first character
// of string 6426 ("No"); the empty text is neither yes nor no.
bool IsNoWord(std::string_view text);
// True when the text's first character, upper-cased, is the first character
// of string 6572 ("Unlimited").
bool IsUnlimitedWord(std::string_view text);

// Durations (task_field_writer_durations.cpp).
TaskFieldRuleEnd WriteOriginalDurationField(TaskFieldWrite& write);
// Field 8 once its one-letter type words are ruled out: the remaining
// duration of a normal task or milestone; a finished task only takes 0.
TaskFieldRuleEnd WriteRemainingDurationValue(TaskFieldWrite& write);
// Field 117 is shown only: the write stores nothing and goes on.
TaskFieldRuleEnd WriteInterimRemainingDurationField(TaskFieldWrite& write);

// Dates and constraints (task_field_writer_dates.cpp).
// Fields 14 and 109: nudges the task so that it starts on the date (a finish
// milestone: finishes); blank clears the nudge.
TaskFieldRuleEnd WriteNudgedStartField(TaskFieldWrite& write);
// Fields 15-19 and 22-27, which the time analysis computes.
TaskFieldRuleEnd RefuseComputedDateField(TaskFieldWrite& write);
TaskFieldRuleEnd WriteBaselineStartField(TaskFieldWrite& write);
TaskFieldRuleEnd WriteBaselineFinishField(TaskFieldWrite& write);
// A constraint type named by a token of string 7296 (any letter case): the
// constraint date follows the early start or finish; other texts are
// ignored.
TaskFieldRuleEnd WriteConstraintTypeField(TaskFieldWrite& write);
TaskFieldRuleEnd WriteConstraintDateField(TaskFieldWrite& write);
TaskFieldRuleEnd WriteJustInTimeStartField(TaskFieldWrite& write);
TaskFieldRuleEnd WriteJustInTimeFinishField(TaskFieldWrite& write);

// Suspend and resume (task_field_writer_suspends.cpp).
// Field 159: "pause,resume;pause,resume..." replaces the task's splits; the
// empty text removes them. A badly formed list changes nothing, shows
// "Invalid format" with showMessages (it is the last error either way) and
// returns 0.
TaskFieldRuleEnd WriteSuspendDatesField(TaskFieldWrite& write);
// Field 160: 1 yes, -1 no, 0 the plan's default.
TaskFieldRuleEnd WriteSuspendableField(TaskFieldWrite& write);
// Field 161: 0 for unlimited, else the leading whole number.
TaskFieldRuleEnd WriteMaxSuspendsField(TaskFieldWrite& write);
// Fields 162 and 163 (163 also takes unlimited, stored as 0): a duration
// in the plan's unit; a refused duration stores nothing and returns 1.
TaskFieldRuleEnd WriteMinWorkPeriodField(TaskFieldWrite& write);
TaskFieldRuleEnd WriteMaxNonWorkPeriodField(TaskFieldWrite& write);

}  // namespace quel
