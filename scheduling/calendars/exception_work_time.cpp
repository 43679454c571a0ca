/*
 * Turns a day's working-time list into one with another number of periods.
 * ConvertExceptionWorkTime picks a rule from the pair of counts, and where no rule fits it gives
 * the whole day one majority value. ConvertWorkTimeFlags takes the old count from the list's size
 * and lets a single worked part make the new period work, handing the plain splits to the first
 * function. Both depend on their arguments alone, and a new count below 1 gives an empty list.
 */
#include "scheduling/calendars/exception_work_time.h"

#include <algorithm>
#include <cstddef>

namespace quel {

namespace {

bool IsStandardU(int u) { return u == 1 || u == 24 || u == 96; }

int Entry(const std::vector<int>& source, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < source.size() ? source[static_cast<std::size_t>(i)] : 0;
}

// Non-working when at least half of the old periods are non-working.
int Majority(const std::vector<int>& source, int oldU) {
  // With 24 periods, 12 zeros give 0 and 11 give 1. A count of 0 also gives 0, as no zeros are
  // then needed.
  int zeros = 0;
  for (int i = 0; i < oldU; ++i) zeros += Entry(source, i) == 0 ? 1 : 0;
  return zeros >= oldU / 2 ? 0 : 1;
}

}  // namespace

std::vector<int> ConvertExceptionWorkTime(int oldU, int newU, const std::vector<int>& source, int oldPeriodMinutes,
                                          int dayStartMinutes) {
  if (newU < 1) return {};
  std::vector<int> out(static_cast<std::size_t>(newU), 0);
  auto at = [&out](int k) -> int& { return out[static_cast<std::size_t>(k)]; };

  if (oldU == newU) {
    for (int k = 0; k < newU; ++k) at(k) = Entry(source, k);
  } else if (oldU == 1 && (newU == 24 || newU == 96)) {
    std::fill(out.begin(), out.end(), Entry(source, 0));
  } else if ((oldU == 24 || oldU == 96) && newU == 1) {
    at(0) = Majority(source, oldU);
  } else if (oldU == 24 && newU == 96) {
    for (int k = 0; k < 96; ++k) at(k) = Entry(source, k / 4);
  } else if (oldU == 96 && newU == 24) {
    for (int h = 0; h < 24; ++h) {
      bool any = false;
      for (int q = 4 * h; q < 4 * h + 4; ++q) any = any || Entry(source, q) == 1;
      at(h) = any ? 1 : 0;
    }
  } else if (!IsStandardU(oldU) && (newU == 24 || newU == 96) && oldPeriodMinutes > 0 &&
             oldPeriodMinutes % (1440 / newU) == 0) {
    // Each old period covers c new ones, counted from the working-day start.
    const int c = oldPeriodMinutes / (1440 / newU);
    // With old periods of 60 minutes, a day start of 480 and newU 96, c is 4 and origin 32, so old
    // period 0 fills 32 to 35. New periods outside the working day keep the 0 they were made with.
    const int origin = dayStartMinutes / (1440 / newU);
    for (int i = 0; i < oldU; ++i) {
      for (int k = origin + c * i; k < origin + c * i + c; ++k) {
        if (k >= 0 && k < newU) at(k) = Entry(source, i);
      }
    }
  } else {
    std::fill(out.begin(), out.end(), Majority(source, std::max(oldU, 0)));
  }
  return out;
}

std::vector<int> ConvertWorkTimeFlags(const std::vector<int>& source, int newU) {
  if (newU < 1) return {};
  std::vector<int> flags(source.size());
  for (std::size_t i = 0; i < source.size(); ++i) flags[i] = source[i] != 0 ? 1 : 0;
  const auto oldU = static_cast<long long>(flags.size());
  // Day to hours or quarters and hours to quarters split each old period.
  if ((oldU == 1 || oldU == 24) && (newU == 24 || newU == 96) && oldU <= newU)
    return ConvertExceptionWorkTime(static_cast<int>(oldU), newU, flags, 0, 0);
  std::vector<int> out(static_cast<std::size_t>(newU), 0);
  for (long long k = 0; k < newU; ++k) {
    // The old periods that overlap new period k.
    const long long first = k * oldU / newU;
    // Rounded up, so that a partly overlapped old period counts. From 10 periods to 24, k = 2
    // gives first 0 and last 2, so old periods 0 and 1 are both looked at.
    const long long last = ((k + 1) * oldU + newU - 1) / newU;
    for (long long i = first; i < last && i < oldU; ++i) {
      if (flags[static_cast<std::size_t>(i)] != 0) {
        out[static_cast<std::size_t>(k)] = 1;
        break;
      }
    }
  }
  return out;
}

}  // namespace quel
