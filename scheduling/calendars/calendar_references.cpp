/*
 * Maps one stored calendar reference at a time, leaving it unchanged when either argument names no
 * calendar.
 */
#include "scheduling/calendars/calendar_references.h"

namespace quel {

int RenumberCalendarIndex(int index, int deleted) {
  if (index < 0 || deleted < 0) return index;
  if (index == deleted) return -1;
  return index > deleted ? index - 1 : index;
}

int RenumberLagCalendarCode(int code, int deleted) {
  if (code <= 0 || deleted < 0) return code;
  // With deleted 2, code 3 becomes 0 and code 5 becomes 4.
  const int deletedCode = deleted + 1;
  if (code == deletedCode) return 0;
  return code > deletedCode ? code - 1 : code;
}

}  // namespace quel
