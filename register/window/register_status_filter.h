#pragma once
// The question "Filter Risks by Status" (dialog 2729): one box per risk
// status, ticked when the register's status filter lists that status.
#include "core/app/choice_prompt.h"

namespace quel {

class ApplicationContext;

inline constexpr int kRegisterFilterDialog = 2729;

ChoicePromptRequest MakeStatusFilterRequest(int filter);
// The filter of the ticked boxes: bit n for status n.
int StatusFilterFromChecks(const std::vector<bool>& checks);
// True, with the new filter, when the user chose OK; Cancel leaves it.
bool AskStatusFilter(ApplicationContext& context, int& filter);

}  // namespace quel
