#pragma once
// The values the write-back sends, by the definition's kind: "TEXT" the
// text, "DATE" the date itself (its text for the log), "DUR" tenths of a
// minute, "NUM" the number itself (the plan's separators read, never
// dropped), any other kind the text. An empty value deletes the row.
#include <optional>
#include <string>

#include "exchange/projectserver/writeback/msps_server_database.h"

namespace quel {

class CBrenmoDoc;
class CTask;

struct MspsWriteValue {
  bool empty = false;
  MspsValue value;
  // What the log shows of it.
  std::string text;
};

// Tenths of a minute of a number of plan periods: minutes per day × 10 a
// period in a plan of days, 14400 ÷ periods per day otherwise.
std::int64_t MspsDurationTenths(int periods, int minutesPerDay, int periodsPerDay);

// The value of the plan field for the task; nullopt, with `problem` set,
// when a duration cannot be read.
std::optional<MspsWriteValue> MspsTaskValue(const CBrenmoDoc& plan, int fieldId, const CTask& task,
                                            const std::string& kind, int minutesPerDay, std::string& problem);
// The value of a plan-level result: a date, a number of periods or an amount.
MspsWriteValue MspsResultValue(const CBrenmoDoc& plan, double number, const std::string& kind, int minutesPerDay);

}  // namespace quel
