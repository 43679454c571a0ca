/*
 * Checks how the context learns its default printer. ReadDefaultPrinter stores the name and port,
 * and CheckPrinterInstalled looks again while none is known, refusing with a message if that fails
 * too.
 */
#include "core/app/default_printer.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/application_context.h"
#include "tests/support/scripted_prompt.h"

namespace quel {
namespace {

TEST(DefaultPrinter, WithNoPrinterThePrintIsRefusedWithAMessage) {
  ApplicationContext context;
  auto prompt = std::make_shared<ScriptedPrompt>();
  context.SetPrompt(prompt);
  ReadDefaultPrinter(context);
  // No lookup is set here, and the name becomes this marker text, not an empty string.
  EXPECT_EQ(context.m_strDefaultPrinter, "no default");
  EXPECT_FALSE(CheckPrinterInstalled(context));
  ASSERT_EQ(prompt->Shown().size(), 1u);
  EXPECT_EQ(prompt->Shown()[0].text, "No printer is installed. Please install a printer before printing.");
}

TEST(DefaultPrinter, APrinterInstalledLaterIsFoundWhenAPrintAsks) {
  ApplicationContext context;
  auto prompt = std::make_shared<ScriptedPrompt>();
  context.SetPrompt(prompt);
  bool installed = false;
  int lookups = 0;
  context.defaultPrinterLookup = [&](std::string& name, std::string& port) {
    ++lookups;
    if (!installed) return false;
    name = "Office";
    port = "ipp://office";
    return true;
  };
  ReadDefaultPrinter(context);
  // Changed between the two calls: the first read fails (lookup 1), the first check succeeds
  // (lookup 2), and the second check uses the stored name.
  installed = true;
  EXPECT_TRUE(CheckPrinterInstalled(context));
  EXPECT_EQ(context.m_strDefaultPrinter, "Office");
  EXPECT_EQ(context.m_strDefaultPrinterPort, "ipp://office");
  EXPECT_TRUE(CheckPrinterInstalled(context));
  EXPECT_EQ(lookups, 2);  // a known printer is not looked up again
  EXPECT_TRUE(prompt->Shown().empty());
}

}  // namespace
}  // namespace quel
