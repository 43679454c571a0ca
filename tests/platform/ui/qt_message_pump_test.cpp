/*
 * Checks that a wait on the context lets Qt timers fire through its message pump, using the order
 * in which their callbacks append to a shared list.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <QTimer>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "core/app/wait_pumping.h"
#include "platform/ui/qt_message_pump.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

TEST(QtMessagePump, TimersPostedBeforeTheWaitFireDuringItInOrder) {
  TestApp();
  ApplicationContext context;
  context.SetMessagePump(std::make_shared<QtMessagePump>());
  // Declared before the guard, so it is destroyed after it and no pending callback can outlive the
  // list it refers to.
  std::vector<std::string> fired;
  QObject guard;  // cancels the late timer when the test ends
  QTimer::singleShot(std::chrono::milliseconds{1}, &guard, [&fired] { fired.push_back("first"); });
  QTimer::singleShot(std::chrono::milliseconds{20}, &guard, [&fired] { fired.push_back("second"); });
  QTimer::singleShot(std::chrono::milliseconds{5000}, &guard, [&fired] { fired.push_back("late"); });
  WaitPumpingMessages(context, 200);
  // Whole-list equality also fails on a repeat, a swap or "late", due 4800 ms after the 200 ms
  // wait.
  EXPECT_EQ(fired, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace quel
