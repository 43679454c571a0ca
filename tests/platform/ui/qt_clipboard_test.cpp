// The desktop clipboard behind the clipboard port: each copy offers only its
// own format, under names any running copy of the program shares, and what
// is offered follows changes made by others.
#include "platform/ui/qt_clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

std::vector<bool> OfferedSlots(const ClipboardPort& clipboard) {
  std::vector<bool> offered;
  for (int slot = 0; slot < kClipSlotCount; ++slot) offered.push_back(clipboard.IsOffered(slot));
  return offered;
}

TEST(QtClipboard, EachCopyOffersOnlyItsFormatToEveryReader) {
  TestApp();
  QtClipboard writer;
  QtClipboard reader;
  writer.SetBytes(kClipTasks, {0, 1, 2, 255});
  EXPECT_EQ(OfferedSlots(reader), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(reader.GetBytes(kClipTasks), (std::vector<unsigned char>{0, 1, 2, 255}));
  EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("application/x-quellarion-format-1"));
  writer.SetBytes(kClipTextBox, {7});
  EXPECT_EQ(OfferedSlots(reader), (std::vector<bool>{false, false, false, true}));
  EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("application/x-quellarion-format-2"));
  writer.SetText("a\tb\r\n");
  EXPECT_EQ(OfferedSlots(reader), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(GetClipboardText(reader), "a\tb\r\n");
}

TEST(QtClipboard, TextPutThereByAnotherProgramIsOfferedAndRead) {
  TestApp();
  QtClipboard clipboard;
  clipboard.SetBytes(kClipTasks, {1});
  QGuiApplication::clipboard()->setText(QString::fromUtf8("Gr\u00fc\u00dfe\t1"));
  EXPECT_EQ(OfferedSlots(clipboard), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(clipboard.GetText(), "Gr\u00fc\u00dfe\t1");
  EXPECT_TRUE(clipboard.GetBytes(kClipTasks).empty());
}

}  // namespace
}  // namespace quel
