#pragma once
// Edit, validation, file-type and formula errors are numbered codes. One
// routine turns a code into its message, keeps it as the application's last
// error text and shows it when asked.
#include <string>
#include <string_view>

#include "core/prompt.h"

namespace quel {

class ApplicationContext;

// What the date-range message (code 8) needs of a plan: the plan document
// implements it.
class IEditErrorDocument {
 public:
  virtual ~IEditErrorDocument() = default;
  // The text of a date number in the plan's format, in start or finish sense.
  virtual std::string FormatDate(int date, bool finish) const = 0;
  // The number of sub-units of the plan's time axis.
  virtual int GetTimeAxisLength() const = 0;
  // The plan's date format code (0-14).
  virtual int GetDateFormat() const = 0;
};

// Builds the message of the code (empty for a code without one), stores it as
// the last error text, shows it when `show` is set, and returns 0 so that
// `return ShowEditError(...)` fails an operation and records why in one step.
// `number` and `text` fill in codes 10, 12 and 121; `document` (may be null)
// fills in code 8.
int ShowEditError(ApplicationContext& context, int code, bool show = false, int number = 0,
                  std::string_view text = {}, const IEditErrorDocument* document = nullptr);

// Asks a question with the buttons Yes, Yes to all, No and Cancel, captioned
// with the application's title, and returns the button pressed. With no user
// present the question takes `defaultResult`; Cancel by default, so that an
// unattended run never agrees to what the question guards.
PromptResult AskYesYesAllNoCancel(ApplicationContext& context, std::string_view message,
                                  PromptResult defaultResult = PromptResult::Cancel);

}  // namespace quel
