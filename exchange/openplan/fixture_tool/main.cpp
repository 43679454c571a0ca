// openplan_fixture <description.xml> <database>: writes an Open Plan
// database for the stand-in from a description (fixture/openplan_fixture.h).
#include <cstdio>
#include <exception>

#include "exchange/openplan/fixture/openplan_fixture.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: openplan_fixture <description.xml> <database>\n");
    return 2;
  }
  try {
    quel::openplan::WriteOpenPlanFixtureFile(argv[1], argv[2]);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "openplan_fixture: %s\n", failure.what());
    return 1;
  }
  return 0;
}
