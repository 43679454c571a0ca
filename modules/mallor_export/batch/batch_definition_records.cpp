// Resource, code, field and work breakdown definitions of the batch file.
#include "modules/mallor_export/batch/batch_codes.h"
#include "modules/mallor_export/batch/batch_fields.h"
#include "modules/mallor_export/batch/batch_operations.h"

namespace quel::mallor {
namespace {

// One limit of a RLIM record, 37 columns.
std::string ResourceLimitField(const BatchResourceLimit& limit, std::string_view which) {
  // Both branches give 21 columns: 9 for the normal limit, 6 for the maximum and 6 for "UNTIL ".
  // The date part adds 16, which makes the 37 that StoreResourceLimits relies on to place the
  // second limit.
  std::string text;
  if (!(limit.normal > 0) && !(limit.maximum > 0)) {
    text = Blanks(21);
  } else {
    // One limit may be missing by itself. With normal 5 and no maximum the text is "    5", then 4
    // and 6 blanks, then "UNTIL ". `which` goes just into the error text, to tell the user which
    // of the two limits was too wide.
    text += limit.normal > 0
                ? MustFitRight(std::to_string(limit.normal), 5, "RLIM", std::string("normal limit ") + std::string(which)) +
                      Blanks(4)
                : Blanks(9);
    text += limit.maximum > 0 ? MustFitRight(std::to_string(limit.maximum), 5, "RLIM",
                                             std::string("maximum limit ") + std::string(which)) +
                                    " "
                              : Blanks(6);
    text += "UNTIL ";
  }
  // The date is tested apart from the limits: 12 columns of date and time plus 4 blanks, or 16
  // blanks without one.
  text += limit.until > 0 ? FormatBatchDate(limit.until, true) + Blanks(4) : Blanks(16);
  return text;
}

}  // namespace

// Writes one delete record per field, numbered from 1. With kKeywordCode and 2 fields these are
// "CDEFDCODE 1" and "CDEFDCODE 2"; a count of zero or less writes nothing.
void BatchOperations::DeleteActivityCode(int fieldType, int fieldsToDelete) {
  for (int i = 1; i <= fieldsToDelete; ++i) WriteLine("CDEFD" + BatchKeyword(fieldType) + " " + std::to_string(i));
}

void BatchOperations::AddActivityCode(int fieldType, int fieldNumber, std::string_view name, int endPosition,
                                      std::string_view description) {
  std::string position = std::to_string(endPosition);
  // A single digit gets a leading zero so the end position has two columns: 7 becomes "07", 12
  // stays.
  if (endPosition >= 0 && endPosition < 10) position = "0" + position;
  WriteLine("CDEF " + BatchKeyword(fieldType) + " " + std::to_string(fieldNumber) + Blanks(2) + position + " " +
            Cut(BatchUpperText(name), 4) + " " + Cut(BatchUpperText(description), 47));
}

// Two different deletions share this record: the flag behind the keyword is for the whole
// dictionary, the one behind the cost account for this resource. Title and flags are padded, so
// the driven duration mark stands in column 73 even when the title is empty.
void BatchOperations::DefineResourcesinResourcesDictionary(std::string_view resource, std::string_view title,
                                                           bool deleteDictionary, std::string_view costAccount,
                                                           bool deleteResource, std::string_view unitOfMeasure,
                                                           bool drivenDuration) {
  std::string line = "RETL" + DeleteFlag(deleteDictionary) + LeftIn(Cut(BatchUpperText(resource), 8), 9);
  line += costAccount.empty() ? Blanks(12) : LeftIn(BatchUpperText(costAccount), 12);
  line += DeleteFlag(deleteResource);
  // The unit stands right in 4 columns with a blank behind it, 5 in all, the same as when it is
  // empty.
  line += unitOfMeasure.empty() ? Blanks(5) : RightIn(BatchUpperText(unitOfMeasure), 4) + " ";
  WriteLine(line + LeftIn(BatchUpperText(title), 40) + DeleteFlag(drivenDuration));
}

void BatchOperations::DefinePricePerUnitForResources(std::string_view resource, bool deleteRatesForAllResources,
                                                     bool deleteResourceRate,
                                                     const std::array<BatchRateInterval, 4>& intervals) {
  std::string line = "RATE" + DeleteFlag(deleteRatesForAllResources) + LeftIn(BatchUpperText(resource), 8) +
                     DeleteFlag(deleteResourceRate);
  // Counts the intervals for the error text, so a price that is too wide is reported as, say,
  // "price per unit 3".
  int number = 1;
  for (const BatchRateInterval& interval : intervals) {
    line += interval.amount > 0 ? MustFitRight(FixedDecimals(interval.amount, 2), 8, "RATE",
                                               "price per unit " + std::to_string(number))
                                : Blanks(8);
    if (interval.date > 0) {
      // A dated interval takes 20 columns: 8 for the price, 7 for the date and 5 for the time,
      // which are blank at midnight. Date and time are rounded in the same way, so they agree when
      // rounding reaches the next day.
      const std::string time = FormatBatchTime(interval.date);
      line += FormatBatchDate(interval.date, false) + (time != "00:00" ? time : Blanks(5));
    }
    ++number;
  }
  WriteLine(line);
}

// The first limit starts at column 18 and the second at 55. The delete flag for the one resource
// is followed by 3 blanks so that both keep these places.
void BatchOperations::StoreResourceLimits(std::string_view resource, bool deleteAllLimits, bool deleteLimitsForResource,
                                          const BatchResourceLimit& limit1, const BatchResourceLimit& limit2) {
  WriteLine("RLIM" + DeleteFlag(deleteAllLimits) + LeftIn(BatchUpperText(resource), 8) +
            (deleteLimitsForResource ? "D" + Blanks(3) : Blanks(4)) + ResourceLimitField(limit1, "1") +
            ResourceLimitField(limit2, "2"));
}

void BatchOperations::AddCumulativeResourcePercent(std::string_view designator, std::string_view description,
                                                   std::string_view loadingPercent, bool deleteAssignment) {
  std::string line = "CURV" + DeleteFlag(deleteAssignment);
  const std::string first = Cut(BatchUpperText(designator), 1);
  // Tested after upper-casing, so "c" is accepted as "C". Designators outside A to F and 0 to 9
  // are replaced by two blanks and raise no error. The check for empty must come first because the
  // next tests read the first character.
  const bool known = !first.empty() && ((first[0] >= 'A' && first[0] <= 'F') || (first[0] >= '0' && first[0] <= '9'));
  line += known ? first + " " : Blanks(2);
  line += description.empty() ? Blanks(21) : LeftIn(Cut(BatchUpperText(description), 20), 21);
  // Neither cut nor padded: the caller supplies the percentages already laid out in their columns.
  if (!loadingPercent.empty()) line += BatchText(loadingPercent);
  WriteLine(line);
}

void BatchOperations::DefineAdditionalFields(int inputType, std::string_view field1Name, int field1Type,
                                             int field1Length, std::string_view field1Description,
                                             std::string_view field2Name, int field2Type, int field2Length,
                                             std::string_view field2Description, bool deleteField1,
                                             bool deleteField2) {
  // The delete flag of the second field belongs to the fixed first part and is written even when
  // there is no second field. The description is cut to 16 and padded to 17 to keep a blank before
  // that flag in column 32.
  std::string line = "CUSD" + BatchUpper(CodeChar(inputType)) + " " + DeleteFlag(deleteField1) +
                     LeftIn(BatchUpperText(field1Name), 4) + CodeChar(field1Type) +
                     RightIn(Cut(std::to_string(field1Length), 2), 2) +
                     LeftIn(Cut(BatchUpperText(field1Description), 16), 17) + DeleteFlag(deleteField2);
  // An empty name means there is no second field; its type, length and description are then
  // ignored.
  if (!field2Name.empty()) {
    line += LeftIn(BatchUpperText(field2Name), 4) + CodeChar(field2Type) +
            RightIn(Cut(std::to_string(field2Length), 2), 2) + Cut(BatchUpperText(field2Description), 16);
  }
  WriteLine(line);
}

void BatchOperations::DefineWBSStructureLevels(int levelNumber, int fieldWidth, bool deleteStructure) {
  // Level and width are both right in two columns, at 11 and 14: level 2 with width 3 ends the
  // line in " 2  3 .".
  WriteLine("WBSD" + (deleteStructure ? "D" + Blanks(5) : Blanks(6)) + RightIn(Cut(std::to_string(levelNumber), 2), 2) +
            " " + RightIn(Cut(std::to_string(fieldWidth), 2), 2) + " .");
}

void BatchOperations::DefineWBSTitleStructure(std::string_view wbsCode, std::string_view title, bool deleteTitle) {
  // The code is cut to 48 but padded to 49, so a full-length code still has a blank before the
  // title, which starts at column 58.
  WriteLine("WBST" + (deleteTitle ? "D" + Blanks(3) : Blanks(4)) + LeftIn(Cut(BatchUpperText(wbsCode), 48), 49) +
            Cut(BatchUpperText(title), 48));
}

}  // namespace quel::mallor
