#pragma once
// The weather window's view of one weather period (clsWeatherTask) and of
// one weather window (clsWWTask), read from their plan tasks and written
// back to them, and one entry of its calendar lists (clsWeatherCal). Dates
// are axis days; amounts and offsets are days, kept in the plan in
// sub-units.
#include <cstdint>
#include <string>

namespace quel {

class CBrenmoDoc;

struct clsWeatherTask {
  int m_dtStart = 0;
  int m_dtEnd = 0;
  std::int32_t m_nMin = 0;
  std::int32_t m_nLikely = 0;
  std::int32_t m_nMax = 0;
  std::string m_strCalName;
  std::string m_strTaskID;
  std::string m_strTaskDesc;
  double m_dOccur = 0.0;
  int m_tskTask = -1;

  // Every read that fails leaves its field as it was.
  void InitFromTask(const CBrenmoDoc& plan, int task);
  // One column of the period list (0 ID, 1 description, 2 first day, 3 last
  // day, 4 probability with or without "%", 5-7 minimum, likely, maximum
  // days), then UpdateTask. False with the reason when the text does not
  // read or the plan refuses; fields set before stay set.
  bool UpdateFromText(CBrenmoDoc& plan, const std::string& text, int column, std::string& why);
  // Writes the fields to the task: ID, description, first and last day,
  // the existence risk (none when certain) and the amount's distribution.
  bool UpdateTask(CBrenmoDoc& plan, std::string& why);
};

struct clsWWTask {
  std::string m_strTaskIDStart;
  std::string m_strTaskDescStart;
  int m_dtStartStart = 0;
  int m_dtLikelyStart = 0;
  int m_dtEndStart = 0;
  std::string m_strTaskIDEnd;
  std::string m_strTaskDescEnd;
  int m_dtStartEnd = 0;
  int m_dtLikelyEnd = 0;
  int m_dtEndEnd = 0;
  std::string m_strCalName;
  int m_tskStart = -1;
  int m_tskEnd = -1;

  // From the start task and the task of its first succeeding link; a
  // missing "startdate" reads as the plan's data date.
  void InitFromTask(const CBrenmoDoc& plan, int startTask);
  // Columns 0, 1 start ID and description; 2-4 earliest, likely, latest
  // start; 6-8 earliest, likely, latest finish. A likely or latest date
  // before its earliest becomes the earliest. Then UpdateTask.
  bool UpdateFromText(CBrenmoDoc& plan, const std::string& text, int column, std::string& why);
  // Both tasks: ID, description, "startdate", and the offsets of their
  // distributions (which must exist).
  bool UpdateTask(CBrenmoDoc& plan, std::string& why);
};

// The task's remaining-duration risk (made when missing if `create`, a
// triangle) set to the days given, converted to the plan's sub-units; the
// minimum only when `writeMinimum`.
bool WriteWeatherOffsets(CBrenmoDoc& plan, int task, std::int32_t minimum, std::int32_t likely, std::int32_t maximum,
                         bool create, bool writeMinimum, std::string& why);

struct clsWeatherCal {
  std::string strName;
  std::int32_t nCount = 0;
};

}  // namespace quel
