#pragma once
// Typed requests for choices that an engine step must ask in the middle of
// an operation, such as the planning units of a plan being opened or the
// options of resetting starts: groups of radio buttons and check boxes with
// OK and Cancel. The Qt application shows the dialog the request names;
// tests script the answers. The prompt that shows message boxes
// (core/prompt.h) also answers these requests when it can: GetChoicePrompt
// finds it. With no such prompt (no user present) a request takes its
// default answer, and its caption and text become the last error.
#include <string>
#include <vector>

namespace quel {

class ApplicationContext;

// Results of a choice request: the dialog results of its buttons.
inline constexpr int kChoicePromptOk = 1;
inline constexpr int kChoicePromptCancel = 2;

// One group of radio buttons; `selected` is the option the dialog opens on.
struct ChoiceGroup {
  std::string label;
  std::vector<std::string> options;
  int selected = 0;
  bool enabled = true;
  // Per option, whether it may be chosen; empty: every option.
  std::vector<bool> optionEnabled{};
};

// One check box and the state the dialog opens with.
struct ChoiceCheck {
  std::string label;
  bool checked = false;
  bool enabled = true;
};

// One line of text to edit and the text it opens with.
struct ChoiceEdit {
  std::string label;
  std::string text;
  bool enabled = true;
};

struct ChoicePromptRequest {
  // The dialog template the user interface shows (0: a plain dialog built
  // from the texts below).
  int dialogId = 0;
  std::string caption;
  // The text above the groups; may be empty.
  std::string text;
  std::vector<ChoiceGroup> groups;
  std::vector<ChoiceCheck> checks;
  std::vector<ChoiceEdit> edits;
  // The answer taken when no user is present: the result, and the options
  // chosen per group (empty: the options the dialog opens on).
  int defaultResult = kChoicePromptCancel;
  std::vector<int> defaultSelections;
};

struct ChoicePromptAnswer {
  int result = kChoicePromptCancel;
  // One entry per group and per check box of the request.
  std::vector<int> selections;
  std::vector<bool> checks;
  // One entry per edit: its text when the request closed.
  std::vector<std::string> texts;
};

class IChoicePrompt {
 public:
  virtual ~IChoicePrompt() = default;
  virtual ChoicePromptAnswer AskChoice(const ChoicePromptRequest& request) = 0;
};

// The context's prompt as a choice prompt; null when it cannot ask for choices.
IChoicePrompt* GetChoicePrompt(ApplicationContext& context);

// The answer a request gives without a user: its default result, its
// default selections (or the opening ones), its check boxes and edits as
// they open.
ChoicePromptAnswer DefaultChoiceAnswer(const ChoicePromptRequest& request);

// Asks through the context's choice prompt; without one, gives the default
// answer and keeps "<caption>: <text>" as the application's last error.
ChoicePromptAnswer AskChoiceThroughContext(ApplicationContext& context, const ChoicePromptRequest& request);

}  // namespace quel
