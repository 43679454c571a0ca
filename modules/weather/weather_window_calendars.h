#pragma once
// Weather windows written through the plan's automation objects: a window
// calendar with its resource "Weather window", and a window (clsWWTask):
// a start task ("tasktype" "3") and an end task ("tasktype" "4") under
// "WEATHER" on the calendar, joined by a finish-to-start link, each with
// its earliest date as "startdate" and its likely and latest dates as the
// remaining-duration distribution (minimum 0) in days after it. Refusals
// of the plan throw AutomationFailure with the plan's message.
#include <string>

#include "platform/automation/dispatch.h"

namespace quel::weather {

class clsWWTask {
 public:
  // Reads the window from its start task and the task of its first
  // succeeding link; false for the end when there is none (the window is
  // then its start task alone).
  void InitFromTask(Dispatch& plan, const Ref<Dispatch>& startTask);
  // Writes both tasks (the start task alone when the end is missing).
  void UpdateTask(Dispatch& plan);
  // Likely and latest dates no earlier than the earliest of their group.
  void RaiseToEarliest();
  bool HasEnd() const { return static_cast<bool>(m_tskEnd); }

  Ref<Dispatch> m_tskStart;
  Ref<Dispatch> m_tskEnd;
  std::string m_strTaskIDStart;
  std::string m_strTaskDescStart;
  std::string m_strTaskIDEnd;
  std::string m_strTaskDescEnd;
  std::string m_strCalName;
  // Days (OLE day numbers).
  int m_dtStartStart = 0;
  int m_dtLikelyStart = 0;
  int m_dtEndStart = 0;
  int m_dtStartEnd = 0;
  int m_dtLikelyEnd = 0;
  int m_dtEndEnd = 0;
};

// A new window on the calendar: earliest start at `dataDay` (likely + 1,
// latest + 2 days), earliest finish two calendar months later (+ 1, + 2).
// The start task's ID.
std::string NewWindowTasks(Dispatch& plan, const std::string& calendar, int dataDay);

}  // namespace quel::weather
