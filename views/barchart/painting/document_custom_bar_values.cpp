/*
 * Passes each question a custom bar's condition asks about a task on to the plan document, which
 * looks up field values and parses the condition's typed text. Nothing is stored but the document
 * reference, so an answer follows the document as it stands at the call.
 */
#include "views/barchart/painting/document_custom_bar_values.h"

#include <optional>
#include <string>

#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"

namespace quel {

int DocumentCustomBarValues::FieldType(int field) const { return document_.GetTaskFields().GetField(field).Type; }

bool DocumentCustomBarValues::FlagSet(int field, const CTask& task) const {
  return document_.GetTaskFlagField(field, task);
}

int DocumentCustomBarValues::DateField(int field, const CTask& task) const {
  return document_.GetTaskDateField(field, task);
}

double DocumentCustomBarValues::NumericField(int field, const CTask& task) const {
  return document_.GetTaskNumericField(field, task);
}

std::string DocumentCustomBarValues::FieldText(int field, const CTask& task) const {
  return document_.GetTaskFieldText(field, task);
}

int DocumentCustomBarValues::ParseDate(std::string_view text) const {
  return document_.GetDates().ParseDateValue(text, false, false);
}

// Text that does not read as a duration gives 0, so a caller cannot tell it from a typed zero.
int DocumentCustomBarValues::DurationSubUnits(std::string_view text) const {
  std::string typed(text);
  return document_.DurationTextToSubUnits(typed, true, false).value_or(0);
}

double DocumentCustomBarValues::ParseNumber(std::string_view text) const { return document_.ParseNumber(text, true); }

}  // namespace quel
