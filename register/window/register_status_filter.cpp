/*
 * Turns the status filter, a bit mask, into a prompt with one check box per status, and turns the
 * ticked boxes back into a mask when the user accepts.
 */
#include "register/window/register_status_filter.h"

#include <string>

namespace quel {
namespace {

// In status order: the box of status n stands for bit n.
constexpr const char* kStatusBoxes[] = {"Proposed",         "Open",              "Rejected (Closed)",
                                        "Managed (Closed)", "Impacted (Closed)", "Deleted"};

}  // namespace

ChoicePromptRequest MakeStatusFilterRequest(int filter) {
  ChoicePromptRequest request;
  request.dialogId = kRegisterFilterDialog;
  request.caption = "Filter Risks by Status";
  int bit = 0;
  // bit moves on by one per box, so a filter of 31 (binary 011111) ticks the first five boxes and
  // leaves Deleted clear.
  for (const char* text : kStatusBoxes) request.checks.push_back({text, (filter & (1 << bit++)) != 0, true});
  request.defaultResult = kChoicePromptCancel;
  return request;
}

int StatusFilterFromChecks(const std::vector<bool>& checks) {
  int filter = 0;
  // Answers beyond the known statuses are ignored, and missing ones count as unticked.
  for (std::size_t i = 0; i < checks.size() && i < std::size(kStatusBoxes); ++i)
    if (checks[i]) filter |= 1 << i;
  return filter;
}

bool AskStatusFilter(ApplicationContext& context, int& filter) {
  const ChoicePromptAnswer answer = AskChoiceThroughContext(context, MakeStatusFilterRequest(filter));
  if (answer.result != kChoicePromptOk) return false;
  filter = StatusFilterFromChecks(answer.checks);
  return true;
}

}  // namespace quel
