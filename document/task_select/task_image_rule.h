#pragma once
// The icon of a task in the task selector's tree and list: its type, shaded
// for critical, started and finished tasks. Image 0 is the entire plan.
namespace quel {

class CTask;

inline constexpr int kTaskImageEntirePlan = 0;
inline constexpr int kTaskImageCount = 35;

// `type` 0-5 (Normal, Summary, Start Milestone, Monitor, Hammock, Finish
// Milestone): finished t + 29; otherwise t + 1, t + 8 when critical, and 14
// more when started.
int TaskImageIndex(int type, bool critical, bool started, bool finished);
int TaskImageIndex(const CTask& task);

}  // namespace quel
