#pragma once
// Typed requests for a text that an engine step must ask in the middle of an
// operation, such as the password of a plan being opened. The Qt application
// shows a small dialog with a (possibly masked) edit, OK, Cancel and an
// optional extra button; tests script the answers. The prompt that shows
// message boxes (core/prompt.h) also answers these requests when it can:
// GetTextPrompt finds it. With no such prompt (no user present) a request
// takes its default answer, and its caption and label become the last error.
#include <string>

namespace quel {

class ApplicationContext;

// Results of a text request: the dialog results of its buttons.
inline constexpr int kTextPromptOk = 1;
inline constexpr int kTextPromptCancel = 2;

struct TextPromptRequest {
  // The dialog template the user interface shows (0: a plain text dialog
  // built from the texts below).
  int dialogId = 0;
  std::string caption;
  // The text above the edit.
  std::string label;
  // A text shown below the edit; may be empty.
  std::string information;
  // The edit shows a placeholder character for every character typed.
  bool masked = false;
  // What the edit holds when the request opens; selected.
  std::string initialText;
  // An extra button beside OK and Cancel (empty text: none), and the result
  // it closes the request with.
  std::string extraButtonText;
  int extraButtonResult = 0;
  // The answer taken when no user is present.
  int defaultResult = kTextPromptCancel;
};

struct TextPromptAnswer {
  int result = kTextPromptCancel;
  // The text in the edit when the request closed.
  std::string text;
};

class ITextPrompt {
 public:
  virtual ~ITextPrompt() = default;
  virtual TextPromptAnswer AskText(const TextPromptRequest& request) = 0;
};

// The context's prompt as a text prompt; null when it cannot ask for texts.
ITextPrompt* GetTextPrompt(ApplicationContext& context);

// Asks through the context's text prompt; without one, gives the request's
// default result with the initial text and keeps "<caption>: <label>" as the
// application's last error.
TextPromptAnswer AskTextThroughContext(ApplicationContext& context, const TextPromptRequest& request);

}  // namespace quel
