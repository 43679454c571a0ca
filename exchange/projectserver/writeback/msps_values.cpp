/*
 * Turns plan field texts and plan-level results into the typed values the server database takes,
 * each paired with a text for the log. MspsTaskValue starts from a field's text and
 * MspsResultValue from a number, and both choose the form by the definition's kind. They share the
 * date, number and duration helpers.
 */
#include "exchange/projectserver/writeback/msps_values.h"

#include <algorithm>
#include <cmath>

#include "document/brenmo_doc.h"
#include "exchange/msproject/dbimport/msp_mapped_fields.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

MspsWriteValue MspsDateValue(const CBrenmoDoc& plan, int date, std::string text) {
  MspsWriteValue written;
  written.text = std::move(text);
  // A date without text counts as empty, which makes the caller delete the row; the value set next
  // is then not used.
  written.empty = written.text.empty();
  written.value = plan.GetDates().DateToOleDate(date, false, true).GetValue();
  return written;
}

MspsWriteValue MspsNumberValue(double number, std::string text) {
  MspsWriteValue written;
  written.value = number;
  written.text = std::move(text);
  return written;
}

}  // namespace

// In a plan of days with 480 minutes a day, 2 periods give 2 × 480 × 10 = 9600. With 24 periods a
// day a period is 14400 ÷ 24 = 600, so 5 periods give 3000.
std::int64_t MspsDurationTenths(int periods, int minutesPerDay, int periodsPerDay) {
  return MSPDurationFromUnits(periods, minutesPerDay, periodsPerDay);
}

std::optional<MspsWriteValue> MspsTaskValue(const CBrenmoDoc& plan, int fieldId, const CTask& task,
                                            const std::string& kind, int minutesPerDay, std::string& problem) {
  std::string text = plan.GetTaskFieldText(fieldId, task);
  MspsWriteValue written;
  written.text = text;
  written.empty = text.empty();
  written.value = text;
  // Tested before the kind, so a blank field is never reported as an unreadable duration.
  if (written.empty) return written;
  if (kind == "DATE") {
    int date = 0;
    // A date of the plan goes in as the date; any other text as it reads.
    if (plan.ParseDate(text, date, false)) return MspsDateValue(plan, date, text);
    return written;
  }
  if (kind == "DUR") {
    // The conversion gets a copy, so that the problem names the field's text as it was read.
    std::string duration = text;
    const std::optional<int> periods = plan.DurationTextToSubUnits(duration, false, false);
    if (!periods) {
      problem = text;
      return std::nullopt;
    }
    const std::int64_t tenths = MspsDurationTenths(*periods, minutesPerDay, plan.GetSubUnitsPerDay());
    written.value = tenths;
    written.text = std::to_string(tenths);
    return written;
  }
  if (kind == "NUM") {
    // "45%" is parsed as "45" while the log text keeps the sign. A field holding only such signs,
    // like "?", becomes empty and deletes the row.
    std::erase_if(text, [](char c) { return c == '%' || c == '?'; });
    if (text.empty()) {
      written.empty = true;
      return written;
    }
    return MspsNumberValue(plan.GetNumberFormat().ParseNumber(text, true), written.text);
  }
  return written;
}

MspsWriteValue MspsResultValue(const CBrenmoDoc& plan, double number, const std::string& kind, int minutesPerDay) {
  if (kind == "DATE") {
    // The fraction is cut off, and day 0 means no date: it gets an empty text and so deletes the
    // row. A zero duration or amount is written as zero.
    const int date = static_cast<int>(std::trunc(number));
    return MspsDateValue(plan, date, date == 0 ? std::string() : plan.FormatDate(date, false));
  }
  if (kind == "DUR") {
    MspsWriteValue written;
    const std::int64_t tenths =
        MspsDurationTenths(static_cast<int>(std::trunc(number)), minutesPerDay, plan.GetSubUnitsPerDay());
    written.value = tenths;
    written.text = std::to_string(tenths);
    return written;
  }
  const std::string text = plan.GetNumberFormat().FormatDecimal(number);
  if (kind == "NUM") return MspsNumberValue(number, text);
  MspsWriteValue written;
  written.value = text;
  written.text = text;
  return written;
}

}  // namespace quel
