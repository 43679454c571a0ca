#pragma once
// Reading and writing one field of one task for the automation objects, by
// task field id, as text, yes/no, whole number, real, duration or date; the
// rounding and date text they share; and the refresh of the plan's views
// after an automation change. Every write goes through the plan's field
// editor as a program change, so it is validated, recorded and recalculated
// as a user's edit is; a write of the value the field already holds writes
// nothing. The set operations return 0 when the field holds the value asked
// for afterwards and 5200 with the reason otherwise.
#include <string>

namespace quel {

class AutomationHost;
class CBrenmoDoc;

class CCOMHelper {
 public:
  virtual ~CCOMHelper() = default;

  static int SetFieldText(CBrenmoDoc& plan, int task, int fieldId, const std::string& value, std::string& errorText);
  static int SetFieldBool(CBrenmoDoc& plan, int task, int fieldId, bool value, std::string& errorText);
  static int SetFieldLong(CBrenmoDoc& plan, int task, int fieldId, long value, std::string& errorText);
  static int SetFieldDouble(CBrenmoDoc& plan, int task, int fieldId, double value, std::string& errorText);
  // A duration in the plan's sub-units, written in the plan's duration format.
  static int SetFieldDuration(CBrenmoDoc& plan, int task, int fieldId, int subUnits, std::string& errorText);
  // An automation date; the zero date clears the field. An invalid value is
  // refused with its own message.
  static int SetFieldDate(CBrenmoDoc& plan, int task, int fieldId, double date, bool valid, std::string& errorText);

  static void GetFieldText(const CBrenmoDoc& plan, int task, int fieldId, std::string& value);
  static void GetFieldLong(const CBrenmoDoc& plan, int task, int fieldId, long& value);
  static void GetFieldDouble(const CBrenmoDoc& plan, int task, int fieldId, double& value);
  static void GetFieldBool(const CBrenmoDoc& plan, int task, int fieldId, bool& value);
  // A field without a date leaves `value` as the caller set it.
  static void GetFieldDate(const CBrenmoDoc& plan, int task, int fieldId, double& value);

  static double Round4(double value);
  // The automation date as plan date text in the given sense; empty when it
  // is not a date on the plan's time axis.
  static std::string FormatDate(const CBrenmoDoc& plan, double date, bool finish);
  // Tells every view of the plan to update itself, unless a risk analysis
  // keeps the views still or the plan's automatic refresh is off. No time
  // analysis, no modified mark.
  static void RefreshAfterChange(CBrenmoDoc& plan);
  // The same for members a script calls thousands of times in a row: in the
  // program the views update once the turn of its event loop ends.
  static void RefreshAfterChange(AutomationHost& host, CBrenmoDoc& plan);
};

// The number every field refusal is reported with.
inline constexpr int kErrorFieldValueInvalid = 5200;

}  // namespace quel
