// Regional settings by item: a change holds in the process that made it and
// nowhere else.
#include <gtest/gtest.h>

#include <unistd.h>

#include "companions/common/locale_values.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

TEST(LocaleValues, AChangeStaysInTheProcess) {
  ScopedEnvironmentVariable all("LC_ALL", "de_DE.UTF-8");
  ASSERT_EQ(GetLocaleValue(kLocaleDecimalSymbol), ",");
  EXPECT_EQ(GetLocaleValue(kLocaleThousandsSeparator), ".");
  EXPECT_EQ(GetLocaleValue(9999), "");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  // The other process starts before the change and reads after it.
  const pid_t other = StartChild([&] {
    char byte = 0;
    if (::read(ready[0], &byte, 1) != 1) return 2;
    return GetLocaleValue(kLocaleDecimalSymbol) == "," ? 0 : 1;
  });
  SetLocaleValue(kLocaleDecimalSymbol, ".");
  SetLocaleValue(9999, "x");
  EXPECT_EQ(GetLocaleValue(kLocaleDecimalSymbol), ".");
  EXPECT_EQ(GetLocaleValue(9999), "");
  ASSERT_EQ(::write(ready[1], "g", 1), 1);
  EXPECT_EQ(WaitForChild(other), 0);
  ::close(ready[0]);
  ::close(ready[1]);
  SetLocaleValue(kLocaleDecimalSymbol, ",");
}

}  // namespace
}  // namespace quel
