/*
 * The plan's answers come from its number settings, so a test changes them by building another
 * plan, and the file helpers turn a failed read into a visible text instead of an exception.
 */
#pragma once
// Test doubles of the XML layer's tests: a plan read through the real number
// reader, a shell that records what it was asked to open, an environment
// variable set for one test, and whole-file helpers.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/app/active_plan.h"
#include "model/dates/plan_number_format.h"
#include "platform/files/atomic_file.h"
#include "tests/support/recording_shell.h"

namespace quel {

class FakeActivePlan final : public ActivePlan {
 public:
  explicit FakeActivePlan(PlanNumberSettings settings = {}) : format(std::move(settings)) {}
  double TextToDouble(std::string_view text) const override { return format.TextToDouble(text); }
  std::string ThousandsSeparator() const override { return format.Settings().thousandsSeparator; }
  std::string DecimalSymbol() const override { return format.Settings().decimalSymbol; }
  std::string CurrencySymbol() const override { return format.Settings().currencySymbol; }
  int CostDecimals() const override { return format.Settings().costDecimals; }
  // Any position other than 0 puts the symbol after the amount.
  bool CurrencyFollowsAmounts() const override { return format.Settings().currencyPosition != 0; }
  std::string Title() const override { return title; }

  PlanNumberFormat format;
  std::string title = "Bridge plan";
};

// Lives as long as the value should hold. It keeps the name as a pointer, so the name must outlive
// the object; a literal does.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    // Copied before the variable is set, since getenv's pointer need not stay valid after that. No
    // value means the variable was unset, and the destructor unsets it again.
    if (const char* old = std::getenv(name)) previous_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (previous_)
      ::setenv(name_, previous_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  // A copy would put the old value back a second time.
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

inline std::string ReadFileBytes(const std::filesystem::path& file) {
  std::string bytes, error;
  // The placeholder makes a comparison fail with a readable text when the file is missing.
  return ReadWholeFile(file, bytes, error) ? bytes : "<unreadable>";
}

inline void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::string error;
  WriteFileAtomically(file, bytes, error);
}

}  // namespace quel
