// Activities, their links, resources, codes and work breakdown codes.
#include "modules/mallor_export/batch/batch_codes.h"
#include "modules/mallor_export/batch/batch_fields.h"
#include "modules/mallor_export/batch/batch_operations.h"

namespace quel::mallor {
namespace {

// One successor of a relationship record, 22 columns.
std::string SuccessorField(const BatchSuccessor& successor) {
  // An unused successor still takes its 22 columns, so the ones after it keep their places: in a
  // relationship record the second successor starts at column 39 whether or not the first is
  // filled.
  if (successor.activityId.empty()) return Blanks(22);
  // The 22 columns are 11 for the id with its trailing blank, 2 for the link code, 4 blanks, 4 for
  // the lag and 1 for the driving mark.
  std::string text = LeftIn(Cut(BatchUpperText(successor.activityId), 10), 11) +
                     RightIn(RelationshipTypeCode(successor.relationshipType), 2) + Blanks(4);
  // The range is what 4 columns can hold, sign included. Outside it the lag stays blank, because
  // RightIn keeps the first characters and would turn 12345 into 1234.
  text += successor.lag >= -999 && successor.lag <= 9999 ? RightIn(std::to_string(successor.lag), 4) : Blanks(4);
  return text + (successor.driving ? "*" : " ");
}

// A whole number right in `width` that must not lose digits; blanks when
// not at least `least`.
std::string CountField(int value, int least, int width, std::string_view record, std::string_view field) {
  // With `least` 1 a zero counts as "not given": 0 percent in 3 columns gives three blanks, 75
  // gives " 75", and 1000 raises BatchError.
  if (value < least) return Blanks(width);
  return MustFitRight(std::to_string(value), width, record, field);
}

}  // namespace

// Builds the ACTV record from left to right. Nothing marks where a field begins except its column,
// so an absent value is replaced by blanks of the same width instead of being left out.
void BatchOperations::ProjectActivities(const BatchActivity& a) {
  std::string line = "ACTV" + CodeChar(a.inputType) + LeftIn(BatchUpperText(a.id), 10);
  // The duration type decides whether a duration is present, not the duration itself: with a type
  // set, a duration of 0 is written as "   0"; without one, type and number together become 5
  // blanks.
  line += a.durationType > 0 ? CodeChar(a.durationType) + MustFitRight(std::to_string(a.duration), 4, "ACTV", "duration")
                             : Blanks(5);
  line += CountField(a.percentComplete, 1, 3, "ACTV", "percent complete");
  line += a.title.empty() ? Blanks(48) : LeftIn(BatchText(a.title), 48);
  line += a.dateType > 0 ? DateTypeCode(a.dateType) : Blanks(2);
  line += a.imposedDateAndTime > 0 ? FormatBatchDate(a.imposedDateAndTime, true) : Blanks(12);
  line += a.calendarId.empty() ? std::string(" ") : Cut(BatchUpperText(a.calendarId), 1);
  // Five columns just hold "100.0", the widest percentage with one decimal. Larger values such as
  // 1000.0 raise BatchError instead of moving the fields behind them.
  line += a.fractionalPercentComplete > 0
              ? MustFitRight(FixedDecimals(a.fractionalPercentComplete, 1), 5, "ACTV", "fractional percent complete")
              : Blanks(5);
  line += a.longestPathFlag > 0 ? CodeChar(a.longestPathFlag) : std::string(" ");
  line += a.activityType > 0 ? std::to_string(a.activityType) : std::string(" ");
  if (a.levellingType > 0) line += std::to_string(a.levellingType);
  WriteLine(line);
}

// Serves both directions of a link: `relationship` is a keyword code, so kKeywordPred (38) writes
// a PRED record and kKeywordSucc (50) a SUCC record in the same layout. An index outside the
// keyword table would leave the line without its keyword.
void BatchOperations::AssignActivityRelationships(int relationship, std::string_view activityId,
                                                  const std::array<BatchSuccessor, 3>& successors,
                                                  bool deleteRelationship) {
  std::string line = BatchKeyword(relationship) + DeleteFlag(deleteRelationship) + LeftIn(Cut(BatchText(activityId), 10), 11);
  for (const BatchSuccessor& successor : successors) line += SuccessorField(successor);
  WriteLine(line);
}

void BatchOperations::AssignResources(const BatchAssignment& r) {
  // Amounts have 8 columns with two decimals, so 99999.99 is the largest that fits; 100000 becomes
  // "100000.00", 9 characters, and raises BatchError before anything is written.
  std::string line = "RESR" + DeleteFlag(r.deleteAllResourcesAndCosts) + LeftIn(BatchUpperText(r.activityId), 10) +
                     DeleteFlag(r.deleteIndividualResource) + LeftIn(BatchUpperText(r.resource), 8) +
                     MustFitRight(FixedDecimals(r.originalAmount, 2), 8, "RESR", "original amount") + CodeChar(r.rtc);
  line += CountField(r.lag, 1, 3, "RESR", "lag");
  line += CountField(r.duration, 1, 4, "RESR", "duration");
  line += CountField(r.percentComplete, 1, 3, "RESR", "percent complete");
  line += r.costAccountNumber.empty() ? Blanks(11) : LeftIn(BatchUpperText(r.costAccountNumber), 11);
  line += r.costAccountCategory.empty() ? std::string(" ") : Cut(BatchUpperText(r.costAccountCategory), 1);
  // Type codes and amounts are written even when the amount is zero ("    0.00"). Type 0 is a real
  // entry in both tables, TDC and ETC, not a missing one.
  line += ActualTypeCode(r.actualAmountType) +
          MustFitRight(FixedDecimals(r.actualAmount, 2), 8, "RESR", "actual amount") +
          ForecastTypeCode(r.forecastAmountType) +
          MustFitRight(FixedDecimals(r.forecastAmount, 2), 8, "RESR", "forecast amount") + Blanks(2);
  line += r.resourceDesignator.empty() ? std::string(" ") : Cut(BatchUpperText(r.resourceDesignator), 1);
  line += r.fractionalPercentComplete > 0
              ? MustFitRight(FixedDecimals(r.fractionalPercentComplete, 1), 5, "RESR", "fractional percent complete")
              : Blanks(5);
  // The last column of the record. Values other than 1 and 2 add nothing, and no blank is needed
  // since no field follows.
  if (r.drivenDurationFlag == 1) line += "*";
  if (r.drivenDurationFlag == 2) line += "D";
  WriteLine(line);
}

void BatchOperations::AssignActivityCodesToActivity(std::string_view activityId, bool deleteAssignments,
                                                    std::string_view codeValues) {
  std::string line = "CODE" + DeleteFlag(deleteAssignments) + LeftIn(Cut(BatchUpperText(activityId), 10), 11);
  // The code values start at column 17 as one run of up to 64 characters; the caller has to space
  // the single codes inside it.
  if (!codeValues.empty()) line += Cut(BatchUpperText(codeValues), 64);
  WriteLine(line);
}

void BatchOperations::AssignDataToActivities(std::string_view activityId, std::string_view name, std::string_view data,
                                             bool deleteAssignment) {
  // The id is cut to 10 and padded to 32. The 22 blanks cover the resource, cost account and
  // designator columns that AssignDataToResource fills in the same kind of record, so the name
  // starts at column 37 in both.
  WriteLine("CDI " + LeftIn(Cut(BatchUpperText(activityId), 10), 32) + LeftIn(Cut(BatchUpperText(name), 4), 5) +
            (deleteAssignment ? "D " : "  ") + Cut(BatchUpperText(data), 20));
}

void BatchOperations::AssignWBStoActivity(std::string_view activityId, std::string_view wbsCode) {
  // Code last and unpadded: up to 48 characters from column 17.
  WriteLine("WBSA " + LeftIn(Cut(BatchUpperText(activityId), 10), 11) + Cut(BatchUpperText(wbsCode), 48));
}

}  // namespace quel::mallor
