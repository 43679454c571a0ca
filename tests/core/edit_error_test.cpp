/*
 * Checks that ShowEditError turns an error code into its exact text, stores it as the context's
 * last error, shows it in a box only when asked, and returns 0 either way. Codes with fixed text
 * come from a table; those that insert values are tested separately, with FakeDocument standing in
 * for the plan whose dates and format are quoted. AskYesYesAllNoCancel is covered as well, both
 * with a scripted answer and without a user. The prompt in the context decides which it is:
 * ScriptedPrompt records requests and plays back answers, while the default context is headless.
 */
#include "core/edit_error.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "tests/support/scripted_prompt.h"

namespace quel {

namespace {

// Expected as the caption of both the error box and the question box.
constexpr const char* kTitle = "Varendel Risk Analysis";

// Every code whose message needs no values, with its text as the user must
// see it.
struct PlainMessage {
  int code;
  const char* text;
};

// The texts are compared character by character, so line breaks, double blanks and the trailing
// newline of code 104 are part of the expectation. Codes 8, 10, 12 and 121 are left out because
// their texts contain values; they have tests of their own below.
const PlainMessage kPlainMessages[] = {
    {-22, "Parameter(s) out of range."},
    {-21, "Divide by zero"},
    {-20, "Wrong number of arguments"},
    {-19, "Bad field"},
    {-18, "Date out of range"},
    {-17, "Invalid date format"},
    {-16, "Formula too long"},
    {-15, "Column Loop"},
    {-14, "Type mismatch"},
    {-13, "Too many arguments"},
    {-12, "Syntax Error"},
    {-11, "Stack Overflow"},
    {-10, "Error not found"},
    {-9, "No memory"},
    {-8, "Missing quote"},
    {-7, "Missing open bracket"},
    {-6, "Missing close bracket"},
    {-5, "Missing argument"},
    {-4, "Internal FFFailure!"},
    {-3, "Bad Date"},
    {-2, "Bad Code"},
    {-1, "Bad Column Number"},
    {0, "Warning - Some tasks have tried to be scheduled before or after the calendar range. These tasks have been "
        "forced within the calendar range. To see which tasks caused this, show the column 'Scheduling Warnings' in "
        "the Gantt Chart."},
    {1, "Task name must be unique.\n\nCorrect or press Escape key to revert to previous name."},
    {2, "Promote this task to make it a Summary task."},
    {3, "Summary tasks must first be de-moted."},
    {4, "Invalid Duration."},
    {5, "Too many monitor tasks."},
    {6, "This link will cause a loop and will not be added."},
    {7, "Duration not valid.\nIt should be like this... 10:5"},
    {9, "This date is before the plan start."},
    {11, "This date exceeds the calendar range for this plan.\nTo increase the calendar range you must use less sub "
         "units."},
    {13, "Number must be 0 to 100."},
    {14, "Percent complete for this task is set to calculated mode.\nIt must therefore have an actual start.\n\nIf "
         "you still wish to enter a percent complete the mode must be set to entered.\n\nWould you like to set the "
         "mode to entered now?"},
    {15, "Item cannot be entered on this task.\n\nPress ESC to cancel."},
    {16, "Actual Dates must be before the Data Date."},
    {17, "Link format is incorrect."},
    {18, "Task does not exist."},
    {19, "WARNING:\n\nActual finish is before actual start."},
    {20, "This Task is complete."},
    {21, "You already have four links to this task."},
    {22, "Link already exists."},
    {23, "Cannot link task to itself."},
    {24, "Task cannot have a blank ID."},
    {25, "The plan must have a start date."},
    {26, "The plan must have a Data Date."},
    {27, "The default task name is invalid.\n\ne.g. AB125+5"},
    {28, "The plan start week must be a positive or negative number that is not equal to zero.\nValid range is -32000 "
         "to 4000."},
    {29, "The plan start cannot be changed because one or more of the tasks have already started."},
    {30, "Calendar does not exist"},
    {31, "A resource with this name already exists."},
    {32, "A resource cannot have a blank name."},
    {33, "Resource loop detected."},
    {34, "This sub resource has already been assigned."},
    {35, "You cannot add any more sub resources."},
    {36, "This value is too large."},
    {37, "Can't make this task a monitor because it is indented."},
    {38, "Task must have an actual start."},
    {39, "Precedence Network layout error."},
    {40, "Varendel Risk Analysis cannot merge the selected file because it is an older version of Varendel Risk "
         "Analysis.\n\nRe-load the plan and save it again under the new format."},
    {92, "This file is not a valid Varendel Risk Analysis DOS file."},
    {93, "This file is not a correct Varendel Risk Analysis DOS version. It must be 2.34 or later."},
    {94, "This is an arrow network. Varendel Risk Analysis for Windows only uses precedence."},
    {95, "The password on this plan has been tampered with. Contact your supervisor."},
    {96, "Resource assignment format is incorrect."},
    {97, "Resource does not exist."},
    {98, "Resource is assigned more than once to this task."},
    {99, "You cannot add a link when only baseline bars are being shown."},
    {101, "This file is not a Varendel Risk Analysis sort file."},
    {102, "This file is not a valid Varendel Risk Analysis filter file.\nSorry, filters created in previous versions "
          "are not compatible with this version."},
    {103, "This file is not a Varendel Risk Analysis calendar file."},
    {104, "This file is not a Varendel Risk Analysis plan file.\n"},
    {105, "This file is not a Varendel Risk Analysis page setup file."},
    {106, "This file is not a valid Varendel Risk Analysis Version 8 view file."},
    {107, "Failed to create directory."},
    {108, "This file is not a Varendel Risk Analysis Sheet file."},
    {109, "This file is not a Varendel Risk Analysis Workspace file."},
    {110, "This file is not a valid Varendel Risk Analysis file."},
    {111, "This operation is only available when the filtering and sorting options are setup to show summary tasks "
          "above their subtasks.\n\n This operation therefore requires ALL the following options to be selected:\n\n "
          "Filter dialog: 'Show Parent Tasks' option selected.\nSort dialog: 'Keep Summary Task Structure' option "
          "selected.\n Sort dialog: 'Order By' set to 'Sort Criteria' if option is visible."},
    {112, "Some tasks have duplicate names. They have been given unique names and marked with a '*' in the OBS "
          "field."},
    {113, "The chart cannot be formatted properly due to either:- 1) font too large or 2) the repeat columns too "
          "wide or 3) scaling to too many pages."},
    {114, "You cannot go to this task because it may be filtered or under a summary task that is contracted.\n\nTo "
          "go to this task, you will have to either turn off the filter, or expand the summary the task is under."},
    {115, "You cannot link monitor tasks."},
    {116, "Duration format is invalid.\n\nCorrect examples:-\n1d1h\n3d\n3h\n1d1:30h\n1:30"},
    {117, "This is not a valid date format.\n\nExample of correct format:-\n12/3/05 hh:mm\n12/3/05"},
    {118, "Sorry task names cannot contain commas."},
    {119, "Resource names cannot contain commas.  Please amend."},
    {120, "Invalid formula!"},
    {122, "Task name cannot contain any of the following characters [](){},"},
    {123, "Resource name cannot contain any of the following characters [](){},"},
    {124, "The percent complete type is not valid for this type of task."},
    {125, "'Can Stretch' can only be changed for tasks of type Normal."},
};

// A plan that answers with recognisable texts and records what it was asked.
class FakeDocument final : public IEditErrorDocument {
 public:
  explicit FakeDocument(int dateFormat) : dateFormat_(dateFormat) {}
  // The answer contains both arguments, so a message with the two ends swapped or with the wrong
  // flag would read differently. Each call is also recorded, which lets a test check how often and
  // in what order the plan was asked.
  std::string FormatDate(int date, bool finish) const override {
    calls_.push_back({date, finish});
    return (finish ? "finish " : "start ") + std::to_string(date);
  }
  // The last day of the axis; it comes back as "finish 4018" in the date range message.
  int GetTimeAxisLength() const override { return 4018; }
  int GetDateFormat() const override { return dateFormat_; }

  struct Call {
    int date;
    bool finish;
  };
  // Mutable because FormatDate is const in the interface but still has to note its calls.
  mutable std::vector<Call> calls_;

 private:
  int dateFormat_;
};

// The rest of the sentence is fixed by FakeDocument's answers: day 1 as start and day 4018 as
// finish. An empty example leaves "for example, ." in the text, and that is what an unknown format
// is expected to give.
std::string DateRangeText(const std::string& example) {
  return "This is not a valid date or is outside the date range, which is start 1 through to finish 4018.\n\n"
         "Type in the date in the correct format: for example, " +
         example + ".";
}

TEST(ShowEditError, EveryPlainCodeGivesItsMessage) {
  ApplicationContext context;
  for (const PlainMessage& m : kPlainMessages) {
    // Adds the code to failure messages, since all rows fail on the same lines.
    SCOPED_TRACE(m.code);
    // The old text shows that the call really replaces the last error; without it, a leftover from
    // the previous row could hide a missing store.
    context.m_strLastError = "previous";
    EXPECT_EQ(ShowEditError(context, m.code), 0);
    EXPECT_EQ(context.m_strLastError, m.text);
  }
}

TEST(ShowEditError, PlainMessagesIgnoreTheValueArguments) {
  ApplicationContext context;
  FakeDocument document(1);
  // Code 13 has a fixed text, so the number 77, the string and the plan have to be ignored. The
  // empty call list confirms that the plan was not even asked.
  EXPECT_EQ(ShowEditError(context, 13, false, 77, "text", &document), 0);
  EXPECT_EQ(context.m_strLastError, "Number must be 0 to 100.");
  EXPECT_TRUE(document.calls_.empty());
}

TEST(ShowEditError, CodesWithoutMessageStoreAnEmptyText) {
  ApplicationContext context;
  // -23 and 126 lie one step outside the ends of the table, 100 is a gap inside it, and the
  // thousands are far away. The loop below adds the long gap from 41 to 91.
  std::vector<int> codes = {100, 126, -23, 1000, -1000};
  for (int code = 41; code <= 91; ++code) codes.push_back(code);
  for (const int code : codes) {
    SCOPED_TRACE(code);
    context.m_strLastError = "previous";
    EXPECT_EQ(ShowEditError(context, code, false, 5, "x"), 0);
    // An unknown code clears the last error instead of leaving the old one, so a caller does not
    // read a message that belongs to an earlier failure.
    EXPECT_EQ(context.m_strLastError, "");
  }
}

TEST(ShowEditError, SubUnitRangeNamesTheLargestSubUnit) {
  const std::string expected = "The value you entered for the sub unit is not in range.\n\nRange allowed = 1 to 24";
  // Both codes give the same sentence, with the fourth argument as the upper limit.
  for (const int code : {10, 12}) {
    SCOPED_TRACE(code);
    ApplicationContext context;
    EXPECT_EQ(ShowEditError(context, code, false, 24), 0);
    EXPECT_EQ(context.m_strLastError, expected);
  }
  ApplicationContext context;
  // The limit is inserted as given: a negative number is neither refused nor corrected.
  ShowEditError(context, 12, false, -3);
  EXPECT_EQ(context.m_strLastError,
            "The value you entered for the sub unit is not in range.\n\nRange allowed = 1 to -3");
}

TEST(ShowEditError, PercentageLagNamesTheDisplayTaskTypeAndTheFixedLag) {
  struct Case {
    int taskType;
    const char* typeName;
  };
  // Types 5 and 2 share the name "Milestone". The unknown type 9 gives an empty name and not an
  // error, so the sentence then has two blanks between "on" and "tasks".
  const Case cases[] = {{5, "Milestone"}, {2, "Milestone"}, {0, "Normal"}, {1, "Summary"},
                        {3, "Monitor"},   {4, "Hammock"},   {9, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taskType);
    ApplicationContext context;
    // For this code the fourth argument carries the task type and the fifth the lag text.
    EXPECT_EQ(ShowEditError(context, 121, false, c.taskType, "0d"), 0);
    EXPECT_EQ(context.m_strLastError, std::string("Percentage lags are not allowed on ") + c.typeName +
                                          " tasks.\n\nThe lag will be set to a fixed lag of 0d.");
  }
}

TEST(ShowEditError, PercentageLagKeepsPercentSignsOfTheLagText) {
  ApplicationContext context;
  // The lag text is data and not a format: "%s" and "%d" in it have to appear unchanged, which
  // fails if the finished message is passed through a printf-style call again.
  ShowEditError(context, 121, false, 0, "%s 5%d");
  EXPECT_EQ(context.m_strLastError,
            "Percentage lags are not allowed on Normal tasks.\n\nThe lag will be set to a fixed lag of %s 5%d.");
}

TEST(ShowEditError, DateRangeNamesTheAxisAndAnExampleOfThePlanFormat) {
  // The position in the array is the plan's date format number, so the order matters. The examples
  // all write 25 April 2008, which makes day and month easy to tell apart: format 0 gives 25/04/08
  // and format 8 gives 04/25/08.
  const char* examples[] = {"25/04/08",   "25/04/2008", "25-04-08",    "25-04-2008", "25-Apr-08",
                            "25-Apr-2008", "25 Apr 08",  "25 Apr 2008", "04/25/08",   "04/25/2008",
                            "04-25-08",   "04-25-2008", "2008-04-25",  "25APR08",    "20080425"};
  for (int format = 0; format < 15; ++format) {
    SCOPED_TRACE(format);
    ApplicationContext context;
    FakeDocument document(format);
    EXPECT_EQ(ShowEditError(context, 8, false, 0, {}, &document), 0);
    EXPECT_EQ(context.m_strLastError, DateRangeText(examples[format]));
    // The plan is asked exactly twice, first for day 1 as a start and then for the axis length as
    // a finish. ASSERT guards the indexing below, which would read past the end of a shorter list.
    ASSERT_EQ(document.calls_.size(), 2u);
    EXPECT_EQ(document.calls_[0].date, 1);
    EXPECT_FALSE(document.calls_[0].finish);
    EXPECT_EQ(document.calls_[1].date, 4018);
    EXPECT_TRUE(document.calls_[1].finish);
  }
}

TEST(ShowEditError, DateRangeWithAnUnknownFormatHasNoExample) {
  // 15 is one past the last known format and -1 is below the first; both have to be caught before
  // they are used to pick an example.
  for (const int format : {15, -1}) {
    SCOPED_TRACE(format);
    ApplicationContext context;
    FakeDocument document(format);
    ShowEditError(context, 8, false, 0, {}, &document);
    EXPECT_EQ(context.m_strLastError, DateRangeText(""));
  }
}

TEST(ShowEditError, DateRangeWithoutAPlanIsEmpty) {
  ApplicationContext context;
  context.m_strLastError = "previous";
  // Without a plan there is no range to quote, so the text is empty, just as for an unknown code,
  // and the previous error is cleared.
  EXPECT_EQ(ShowEditError(context, 8, false, 3, "x", nullptr), 0);
  EXPECT_EQ(context.m_strLastError, "");
}

// Pairs a context with a scripted prompt. The prompt is held here as well as given to the context,
// so a test can script answers before the call and read the recorded requests after it. The prompt
// has its own Shown(), which returns those requests and is unrelated to this type.
struct Shown {
  ApplicationContext context;
  std::shared_ptr<ScriptedPrompt> prompt = std::make_shared<ScriptedPrompt>();
  Shown() { context.SetPrompt(prompt); }
};

TEST(ShowEditError, ShowFlagShowsOneOkMessageCaptionedWithTheTitle) {
  Shown s;
  // The answer has to be scripted before the call, because ShowEditError waits for the box to
  // return.
  s.prompt->Script(PromptResult::Ok);
  EXPECT_EQ(ShowEditError(s.context, 12, true, 60), 0);
  // Checked with ASSERT because the next line takes the first request, which would not exist if no
  // box had been shown.
  ASSERT_EQ(s.prompt->Shown().size(), 1u);
  const PromptRequest& request = s.prompt->Shown()[0];
  EXPECT_EQ(request.text, "The value you entered for the sub unit is not in range.\n\nRange allowed = 1 to 60");
  EXPECT_EQ(request.caption, kTitle);
  EXPECT_EQ(request.buttons, PromptButtons::Ok);
  EXPECT_EQ(request.defaultResult, PromptResult::Ok);
  // With no key given, the box does not offer to hide itself in future, so an error is not
  // silenced by an earlier choice.
  EXPECT_TRUE(request.dontTellMeKey.empty());
  // The shown text and the stored text are the same, so callers that read the last error see what
  // the user saw.
  EXPECT_EQ(s.context.m_strLastError, request.text);
}

TEST(ShowEditError, WithoutShowFlagNothingIsShown) {
  Shown s;
  // The codes cover each kind of message: fixed text, date range without a plan, sub-unit limit,
  // no message at all and percentage lag.
  for (const int code : {-22, 0, 8, 12, 50, 121, 125}) ShowEditError(s.context, code, false, 1, "1d");
  EXPECT_TRUE(s.prompt->Shown().empty());
}

TEST(ShowEditError, ACancelledBoxStillFails) {
  Shown s;
  s.prompt->Script(PromptResult::Cancel);
  // The return value does not depend on the button: 0 means the edit failed, and closing the box
  // with Cancel does not change that or remove the stored text.
  EXPECT_EQ(ShowEditError(s.context, 4, true), 0);
  EXPECT_EQ(s.context.m_strLastError, "Invalid Duration.");
}

// A code without message still shows its (empty) box when asked, so callers
// see the same number of boxes whatever the code.
TEST(ShowEditError, CodeWithoutMessageShowsAnEmptyBoxWhenAsked) {
  Shown s;
  // No answer is scripted here; the test looks only at the request that was recorded.
  EXPECT_EQ(ShowEditError(s.context, 50, true), 0);
  ASSERT_EQ(s.prompt->Shown().size(), 1u);
  EXPECT_EQ(s.prompt->Shown()[0].text, "");
  EXPECT_EQ(s.context.m_strLastError, "");
}

TEST(ShowEditError, HeadlessShowKeepsTheMessageAsLastError) {
  ApplicationContext context;  // headless prompt
  // Asking for a box without a user neither blocks nor loses the text: the message can still be
  // read from the context afterwards.
  EXPECT_EQ(ShowEditError(context, 18, true), 0);
  EXPECT_EQ(context.m_strLastError, "Task does not exist.");
}

TEST(AskYesYesAllNoCancel, ReturnsTheButtonPressed) {
  // The loop goes through the four buttons the box offers, with a new context and prompt each
  // time, so one answer cannot leak into the next.
  for (const PromptResult answer :
       {PromptResult::Yes, PromptResult::YesToAll, PromptResult::No, PromptResult::Cancel}) {
    SCOPED_TRACE(static_cast<int>(answer));
    Shown s;
    s.prompt->Script(answer);
    // The answer is handed back as it is, so "yes to all" stays distinct from "yes". Remembering
    // it for later questions is left to the caller.
    EXPECT_EQ(AskYesYesAllNoCancel(s.context, "R1 is being used by at least one task."), answer);
    ASSERT_EQ(s.prompt->Shown().size(), 1u);
    const PromptRequest& request = s.prompt->Shown()[0];
    EXPECT_EQ(request.text, "R1 is being used by at least one task.");
    EXPECT_EQ(request.buttons, PromptButtons::YesYesAllNoCancel);
    EXPECT_EQ(request.caption, kTitle);
  }
}

TEST(AskYesYesAllNoCancel, WithoutAUserTheDefaultAnswerIsTaken) {
  ApplicationContext context;  // headless prompt
  // The default is Cancel unless the caller names another answer, so an unattended run does not
  // agree to a deletion by itself.
  EXPECT_EQ(AskYesYesAllNoCancel(context, "Delete?"), PromptResult::Cancel);
  EXPECT_EQ(AskYesYesAllNoCancel(context, "Delete?", PromptResult::No), PromptResult::No);
  // The question is kept as the last error, which lets an unattended run report what it would have
  // asked.
  EXPECT_EQ(context.m_strLastError, "Delete?");
}

}  // namespace

}  // namespace quel
