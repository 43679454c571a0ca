#pragma once
// The 35 icons of the task selector (see task_image_rule.h), drawn once.
class QIcon;

namespace quel {

const QIcon& TaskSelectorIcon(int image);

}  // namespace quel
