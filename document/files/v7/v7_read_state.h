#pragma once
// What the version-7 reader carries from one block of the stream to a later
// one: values the settings give for the finishing steps and the counts of
// the sections that later records refer to.
#include <string>

namespace quel {

struct V7ReadState {
  std::string secondPassword;
  int passwordMode = 0;
  int minutesPerSubUnit = 0;
  int dayStartMinutes = 0;
  bool showNotesOnOpen = false;
  int taskCount = 0;
  int calendarCount = 0;
  int resourceBase = 0;
  int resourceCount = 0;
};

}  // namespace quel
