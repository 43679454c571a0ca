// The messenger between report browser instances: registered messages,
// windows found by title, and a message with its values reaching the
// window that listens.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "companions/report_browser/cls_messenger.h"
#include "tests/support/temp_config_dir.h"

namespace quel::reportbrowser {
namespace {

// Runs several messengers in one process, each given the path of the same temporary folder. On the
// receiving side a MessengerWindow claims a title, a listening clsMessenger is tied to it, and
// requests taken from the window's channel are handed to Dispatch, which calls IncomingMessage for
// a registered number. The sender registers the window's title and then posts by message name and
// title. No event loop runs here, so the delivery test accepts and dispatches each request itself.
TEST(BrowserMessenger, RegistersAMessageOnceAndEqualNamesShareTheirNumber) {
  TempDir folder;
  clsMessenger first(folder.path());
  const std::int32_t number = first.RegisterMessage("ShowReport");
  EXPECT_GT(number, 0xC000);
  EXPECT_LT(number, 0xFFFF);
  // 0 means this messenger already has the name, compared without regard to case; another
  // messenger still gets the shared number.
  EXPECT_EQ(first.RegisterMessage("showreport"), 0);
  EXPECT_TRUE(first.IsMessageRegistered("SHOWREPORT"));
  clsMessenger second(folder.path());
  EXPECT_EQ(second.RegisterMessage("ShowReport"), number);
  EXPECT_NE(second.RegisterMessage("Other"), number);
}

TEST(BrowserMessenger, AWindowNoOneHoldsCannotBeRegistered) {
  TempDir folder;
  clsMessenger messenger(folder.path());
  const MessengerError error = messenger.RegisterWindow("X");
  EXPECT_EQ(error.number, kErrRegisterWindow);
  EXPECT_EQ(error.source, "RegisterWindow");
  EXPECT_EQ(error.description, "Unable to register window 'X'. FindWindow failed.");
  EXPECT_FALSE(messenger.IsWindowRegistered("X"));
  // Posting to a title that could not be registered fails with the same error number, handed back
  // through the pointer.
  MessengerError posted;
  EXPECT_FALSE(messenger.PostMessage("ShowReport", "X", &posted));
  EXPECT_EQ(posted.number, kErrRegisterWindow);
}

TEST(BrowserMessenger, APostedMessageArrivesWithItsValuesAndOthersPassThrough) {
  TempDir folder;
  ::chmod(folder.path().c_str(), 0700);
  MessengerWindow window(folder.path(), "Report Browser");
  // The claim comes before the sender's RegisterWindow, which fails for a title no one holds.
  ASSERT_TRUE(window.Claim());
  clsMessenger listening(folder.path());
  listening.StartListening(window);
  const std::int32_t number = listening.RegisterMessage("ShowReport");
  std::vector<std::string> heard;
  listening.IncomingMessage = [&heard](const std::string& name, const HandOverRequest& request) {
    heard.push_back(name + " " + request.Value("CommandLine"));
  };

  clsMessenger sending(folder.path());
  // A MessengerError tests as false when nothing went wrong, so this asserts success; the title
  // matches in another case.
  ASSERT_FALSE(sending.RegisterWindow("report browser"));
  EXPECT_TRUE(sending.PostMessage("ShowReport", "Report Browser", nullptr, {{"CommandLine", "/r/a.html"}}));
  EXPECT_TRUE(sending.PostMessage("ShowReport", "Report Browser", nullptr, {{"CommandLine", "/r/b.html"}}));
  // Both posts returned true before either request was accepted, so the sender does not wait for
  // the listener. They are taken in the order sent.
  for (int i = 0; i < 2; ++i) {
    const auto request = window.Channel().AcceptRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->command, number);
    EXPECT_EQ(listening.Dispatch(*request), std::optional<std::string>("ShowReport"));
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"ShowReport /r/a.html", "ShowReport /r/b.html"}));
  // Numbers at the ends of the range and numbers it did not register raise nothing.
  for (const int other : {0xC000, 0xFFFF, number + 1, clsMessenger::kRestoreRequest})
    EXPECT_FALSE(listening.Dispatch(HandOverRequest{other, {}})) << other;
  // Still the two posted messages: a number Dispatch does not know returns no name and leaves the
  // callback uncalled.
  EXPECT_EQ(heard.size(), 2u);
}

TEST(BrowserMessenger, AStaleEndpointOfAGoneWindowIsTakenOver) {
  TempDir folder;
  ::chmod(folder.path().c_str(), 0700);
  {
    MessengerWindow crashed(folder.path(), "Report Browser");
    // This window is destroyed at the closing brace, so the next claim on the same title and
    // folder meets no living holder.
    ASSERT_TRUE(crashed.Claim());
  }
  MessengerWindow next(folder.path(), "Report Browser");
  EXPECT_TRUE(next.Claim());
}

}  // namespace
}  // namespace quel::reportbrowser
