// The main of every window and view test suite: the engine's main without
// the locale checks (the views take the locale as the program gives it).
// It turns on the time analysis' check of the records its loads skip, so
// that a view or command writing through a record pointer it took before
// an analysis fails the test instead of going unseen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QUEL_CHECK_SKIPPED_RECORDS", "1", 0);
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
