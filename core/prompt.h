#pragma once
// How the engine asks the user: message boxes with their button sets. The Qt
// application shows them; tests script the answers; with no user (automation,
// batch runs) the default answer is taken and the text becomes the last error.
#include <string>

namespace quel {

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore, YesYesAllNoCancel };
enum class PromptIcon { None, Information, Warning, Error, Question };
// Values as the message-box results they stand for.
enum class PromptResult { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7, YesToAll = 8 };

struct PromptRequest {
  std::string text;
  std::string caption;
  PromptButtons buttons = PromptButtons::Ok;
  PromptIcon icon = PromptIcon::None;
  PromptResult defaultResult = PromptResult::Ok;
  // Non-empty: the message offers "Do not display this message again", and
  // the choice is kept under this key of the profile section dont_tell_me.
  std::string dontTellMeKey;
};

struct PromptAnswer {
  PromptResult result = PromptResult::Ok;
  bool dontTellMeAgain = false;  // the user ticked the box
};

class IPrompt {
 public:
  virtual ~IPrompt() = default;
  virtual PromptAnswer Ask(const PromptRequest& request) = 0;
};

}  // namespace quel
