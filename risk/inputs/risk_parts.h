#pragma once
// The entries a risk input owns: distribution points, probabilistic link
// entries, task-existence (branch) entries and calendar date ranges.
#include <string>
#include <utility>

namespace quel {

// A point of a General (value, relative height), Cumulative (value,
// cumulative percent) or Discrete (value, probability weight) distribution.
// Values of duration risks are plan time in sub-units.
class CRiskPoints {
 public:
  CRiskPoints() = default;
  CRiskPoints(double value, double percent) : m_dValue(value), m_dPercent(percent) {}
  bool operator==(const CRiskPoints&) const = default;

  double m_dValue = 0.0;
  double m_dPercent = 0.0;
};

// One predecessor link of a probabilistic-links risk and the percent with
// which it exists. The clipboard text travels only with the clipboard form,
// so copies leave it empty; moves (inside a list) keep it.
class CRiskLinkExist {
 public:
  CRiskLinkExist(int task, int linkType, double probability)
      : m_nTask(task), m_nLinkType(linkType), m_dProbability(probability) {}
  CRiskLinkExist(const CRiskLinkExist& other)
      : m_nTask(other.m_nTask), m_nLinkType(other.m_nLinkType), m_dProbability(other.m_dProbability) {}
  CRiskLinkExist& operator=(const CRiskLinkExist& other);
  CRiskLinkExist(CRiskLinkExist&&) noexcept = default;
  CRiskLinkExist& operator=(CRiskLinkExist&&) noexcept = default;
  ~CRiskLinkExist() = default;

  int m_nTask = -1;      // the predecessor task
  int m_nLinkType = 0;   // 0 SS, 1 SF, 2 FS, 3 FF
  double m_dProbability = 0.0;
  std::string m_strClip;
};

// A branch target (kind 7) or the task of an existence risk (kind 9) with
// its percent. The clipboard text is not copied, as above.
class CRiskTaskExist {
 public:
  CRiskTaskExist(int task, double probability) : m_nTask(task), m_dProbability(probability) {}
  CRiskTaskExist(const CRiskTaskExist& other) : m_nTask(other.m_nTask), m_dProbability(other.m_dProbability) {}
  CRiskTaskExist& operator=(const CRiskTaskExist& other);
  CRiskTaskExist(CRiskTaskExist&&) noexcept = default;
  CRiskTaskExist& operator=(CRiskTaskExist&&) noexcept = default;
  ~CRiskTaskExist() = default;

  int m_nTask = -1;
  double m_dProbability = 0.0;
  std::string m_strClip;
};

// A date range of a calendar risk: the range may be lost with a probability
// (a fraction 0..1), every year or in the current year only.
class CRiskCalendar {
 public:
  CRiskCalendar() = default;
  CRiskCalendar(std::string fromDate, std::string toDate, double probability, int applyTo, int rangeLength)
      : m_strFromDate(std::move(fromDate)),
        m_strToDate(std::move(toDate)),
        m_nApplyTo(applyTo),
        m_nRangeLength(rangeLength),
        m_dProbability(probability) {}
  bool operator==(const CRiskCalendar&) const = default;

  std::string m_strFromDate;
  std::string m_strToDate;
  int m_nApplyTo = 1;  // 1 every year, 0 the current year only
  int m_nRangeLength = 1;
  double m_dProbability = 0.0;
};

}  // namespace quel
