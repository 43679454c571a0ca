// Menu entries built from the definitions: an entry offers its key only
// while a handler on the route runs its command.
#include "platform/ui/commands/command_binder.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/commands/command_router.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

TEST(CommandBinderTest, AnEntryShowsItsKeyOnlyWhereItsCommandHasAHandler) {
  TestApp();
  CommandTarget frame;
  CommandTarget application;
  CommandRouter router(frame, application);
  frame.OnCommand(1, [](int) {});
  // Waiting commands: disabled by a rule, nothing runs them.
  frame.OnUpdate(2, [](CommandState& state) { state.Enable(false); });
  CommandBinder binder(router);
  QMenu menu;
  struct Case {
    int id;
    const char* defined;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {1, "&Built\tCtrl+B", "&Built\tCtrl+B"}, {2, "&Waiting\tCtrl+W", "&Waiting"},
      {3, "&Unknown\tF9", "&Unknown"}, {4, "&No key", "&No key"}};
  std::vector<QAction*> actions;
  for (const Case& c : cases) {
    actions.push_back(binder.CreateAction(c.id, c.defined, &menu));
    menu.addAction(actions.back());
  }
  binder.UpdateMenu(menu);
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(actions[i]->text().toStdString(), cases[i].shown) << cases[i].defined;
  // A handler added later brings the key back.
  frame.OnCommand(2, [](int) {});
  binder.UpdateMenu(menu);
  EXPECT_EQ(actions[1]->text().toStdString(), "&Waiting\tCtrl+W");
}

}  // namespace
}  // namespace quel
