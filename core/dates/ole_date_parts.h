#pragma once
// The calendar parts of an OLE date taken from one reading of its value,
// for callers that need several of them: each of OleDateTime's own getters
// takes the whole value apart again.

namespace quel {

class OleDateTime;

struct OleDateParts {
  int year = -1;
  int month = -1;
  int day = -1;
  int hour = -1;
  int minute = -1;
  int second = -1;
};

// The parts GetYear ... GetSecond give, rounded to the nearest second as
// they are; false, with the parts untouched, when the value is not valid.
bool SplitOleDate(const OleDateTime& value, OleDateParts& parts);

}  // namespace quel
