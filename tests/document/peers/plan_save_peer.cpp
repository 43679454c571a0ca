// A second instance of the program for the tests of saving one plan from
// two processes: opens the plan (taking its lock) and saves it again and
// again, writing one byte to stdout after each save, until its stdin ends.
// Exits 0 when every save succeeded, 1 when one failed, 2 when the plan did
// not open.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "core/application_context.h"
#include "document/brenmo_doc.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PLAN\n", argv[0]);
    return 2;
  }
  const std::filesystem::path file = argv[1];
  quel::ApplicationContext context;
  quel::CBrenmoDoc plan(context);
  if (!plan.OnOpenDocument(file)) return 2;
  int result = 0;
  for (;;) {
    plan.SetModifiedFlag(true);
    if (!plan.OnSaveDocument(file)) result = 1;
    const char done = result == 0 ? '+' : '-';
    if (::write(STDOUT_FILENO, &done, 1) != 1) break;
    // Ends once the test closes our stdin.
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (::poll(&input, 1, 0) > 0) break;
  }
  return result;
}
