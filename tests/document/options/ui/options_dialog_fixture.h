#pragma once
// A new plan with a scripted prompt for the options dialogs' tests, and the
// one QApplication of the suite.
#include <QApplication>
#include <QWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "tests/document/document_test_context.h"
#include "tests/document/scripted_choice_prompt.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

class OptionsDialogTest : public ::testing::Test {
 protected:
  OptionsDialogTest() { test.Context().SetPrompt(prompt); }
  std::vector<std::string> ShownMessages() const {
    std::vector<std::string> texts;
    for (const PromptRequest& request : prompt->Messages()) texts.push_back(request.text);
    return texts;
  }
  // Shows the window and waits until it has the keyboard.
  static void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  QApplication& app = TestApp();
  ScopedConfigHome config;
  DocumentTestContext test;
  std::shared_ptr<ScriptedChoicePrompt> prompt = std::make_shared<ScriptedChoicePrompt>();
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
};

}  // namespace quel
