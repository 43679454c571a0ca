// The progress log behind the older planner's progress window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "exchange/olderplanner/mallor_progress_log.h"

namespace quel {
namespace {

// A position of -1 leaves the earlier 3 in place while the text still replaces the status and is
// appended to the details. With an empty argument the text is taken literally, so neither "100%"
// nor "%s" is treated as a format.
TEST(MallorProgressLog, LinesGoToTheStatusAndTheDetails) {
  const struct {
    std::string text;
    std::string argument;
    std::string line;
  } cases[] = {{"Reading %s", "ABCD", "Reading ABCD"}, {"100% done %s", "", "100% done %s"}, {"", "", ""}};
  for (const auto& c : cases) {
    MallorProgressLog log;
    EXPECT_EQ(log.ReportProgress(3, "first", ""), 0);
    EXPECT_EQ(log.ReportProgress(-1, c.text, c.argument), 0);
    EXPECT_EQ(log.StatusLine(), c.line);
    EXPECT_EQ(log.Details(), "first\r\n" + c.line + "\r\n");
    EXPECT_EQ(log.Position(), 3);
  }
}

TEST(MallorProgressLog, AfterCancelOrCloseAReportChangesNothing) {
  for (const bool cancel : {true, false}) {
    auto log = std::make_shared<MallorProgressLog>();
    int changes = 0;
    log->SetOnChange([&] { ++changes; });
    ASSERT_EQ(log->ReportProgress(1, "one", ""), 0);
    cancel ? log->Cancel() : log->SetClosed();
    // Counted after the cancel or close, since that call may itself notify; what must stay silent
    // is the refused report that follows. Closing stops reports just as cancelling does, but does
    // not count as cancelled.
    const int before = changes;
    EXPECT_EQ(log->ReportProgress(2, "two", ""), MallorProgressLog::kStopped);
    EXPECT_EQ(log->StatusLine(), "one");
    EXPECT_EQ(log->Details(), "one\r\n");
    EXPECT_EQ(log->Position(), 1);
    EXPECT_EQ(changes, before);
    EXPECT_EQ(log->IsCancelled(), cancel);
  }
}

}  // namespace
}  // namespace quel
