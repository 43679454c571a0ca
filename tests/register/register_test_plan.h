#pragma once
// A new plan document for the register's tests, with its test context (a
// scripted prompt), and a switch to a comma-decimal plan.
#include "document/brenmo_doc.h"
#include "model/dates/plan_number_format.h"
#include "tests/document/document_test_context.h"

namespace quel {

class RegisterTestPlan {
 public:
  RegisterTestPlan() : document_(test_.Context()) { document_.OnNewDocument(); }
  CBrenmoDoc& Doc() { return document_; }
  ScriptedPrompt& Prompt() { return test_.Prompt(); }
  ApplicationContext& Context() { return test_.Context(); }
  // Decimal comma, point thousands.
  void UseCommaDecimals() {
    PlanNumberSettings numbers = document_.GetNumberFormat().Settings();
    numbers.decimalSymbol = ",";
    numbers.thousandsSeparator = ".";
    document_.GetNumberFormat().SetSettings(numbers);
    document_.GetNumberFormat().CheckNumberSeparators();
  }

 private:
  DocumentTestContext test_;
  CBrenmoDoc document_;
};

}  // namespace quel
