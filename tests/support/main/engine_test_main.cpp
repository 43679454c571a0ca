// The main of every engine test suite. It takes the user's locale from the
// environment for the whole process, as the program does at start, so that
// a run under another locale (a decimal comma, other month names, system
// messages in another language) shows any engine code that depends on it.
// It also turns on the time analysis' check of the records its loads skip.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/text/user_locale.h"

namespace quel {
namespace {

// The C library's decimal point agrees with what the locale reader finds.
bool LocaleReadAsTheLibraryDoes() {
  const std::lconv* conventions = std::localeconv();
  const UserLocale user = UserLocale::FromEnvironment();
  return conventions != nullptr && user.decimalSymbol == conventions->decimal_point;
}

}  // namespace
}  // namespace quel

int main(int argc, char** argv) {
  if (std::setlocale(LC_ALL, "") == nullptr) {
    // A locale asked for by name that is not installed would leave the run
    // in the "C" locale, testing nothing.
    const char* asked = std::getenv("LC_ALL");
    if (asked != nullptr && *asked != '\0') {
      std::fprintf(stderr, "The locale %s is not installed.\n", asked);
      return 1;
    }
  } else if (!quel::LocaleReadAsTheLibraryDoes()) {
    std::fprintf(stderr, "The user's locale reads otherwise than the C library sees it.\n");
    return 1;
  }
  // Every full load of a time analysis that skips the records nobody wrote
  // checks, in every test, that each skipped record is what it kept.
  setenv("QUEL_CHECK_SKIPPED_RECORDS", "1", 0);
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
