// The Copy Gantt Chart dialog and the copied page on the real clipboard:
// pages beyond the printout refused, the picture in the page's proportions
// as PNG and as SVG that reads back.
#include "views/barchart/printing/ui/barchart_output_dialogs.h"

#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/ui/qt_clipboard.h"
#include "platform/files/atomic_file.h"
#include "tests/document/document_shell_fake.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/scripted_prompt.h"

namespace quel {
namespace {

// Drives the copy dialog by setting its fields and clicking OK, and drives the picture output
// directly with a small painted page, so neither needs a Gantt view. The output gets the page as a
// size and a paint callback and puts it on the Qt clipboard or into the file named by a scripted
// dialog answer. The cases then read the result back with Qt, libxml2 or as plain bytes.
class CopyBarchartDialogTest : public ::testing::Test {
 protected:
  // A landscape A4 page with a red block.
  static BarchartPagePicture RedPage() {
    BarchartPagePicture picture;
    picture.width = 2970;
    picture.height = 2100;
    picture.paint = [](ChartCanvas& canvas, int dotsPerInch) {
      EXPECT_GT(dotsPerInch, 0);
      canvas.FillRect({10, 10, 400, 300}, CanvasBrush::Solid(MakeRgb(255, 0, 0)));
    };
    return picture;
  }

  // Qt needs its application object before a case builds a widget or uses the clipboard. The
  // scripted prompt is shared between the context and the fixture, so a case can read the messages
  // that the dialog showed.
  void SetUp() override {
    TestApp();
    context.Context().SetPrompt(prompt);
  }

  DocumentTestContext context;
  std::shared_ptr<ScriptedPrompt> prompt = std::make_shared<ScriptedPrompt>();
};

TEST_F(CopyBarchartDialogTest, APageBeyondThePrintoutIsRefusedAndTheDialogStays) {
  CopyPictureChoice choice;
  CCopyBarchartDlg dialog(context.Context(), choice, 3);
  dialog.show();
  ASSERT_EQ(dialog.Destination()->count(), 2);
  EXPECT_EQ(dialog.Destination()->itemText(0), QStringLiteral("Clipboard"));
  EXPECT_EQ(dialog.Destination()->itemText(1), QStringLiteral("File"));
  // The page field has to accept a value above the 3 pages: a spin box cuts a value down to its
  // own maximum, and the refusal on OK would then never be reached.
  dialog.Page()->setValue(4);
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  // A rejected dialog also has the result 0, so the visibility check is what tells a refused page
  // from a closed dialog.
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), 0);
  ASSERT_EQ(prompt->Shown().size(), 1u);
  EXPECT_EQ(prompt->Shown()[0].text, Format(LoadResString(kStrIntegerRange), 1, 3));
  EXPECT_EQ(choice.page, 1) << "nothing taken from a refused page";

  dialog.Page()->setValue(3);
  dialog.Destination()->setCurrentIndex(1);
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(choice.page, 3);
  // Destinations are stored from 1 while the list counts from 0, so File at index 1 becomes 2.
  EXPECT_EQ(choice.destination, 2);
}

TEST_F(CopyBarchartDialogTest, TheCopiedPageIsOnTheClipboardInThePagesProportions) {
  QtClipboard clipboard;
  FakeDocumentShell shell;
  QtBarchartPictureOutput output(context.Context(), clipboard, shell, shell.folders, [] { return nullptr; });
  output.PutOnClipboard(RedPage());
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  QImage image;
  // Tries the formats in turn until one decodes. A format that is no picture leaves the image
  // null, and the loop goes on to the next.
  for (const QString& format : data->formats())
    if (image.isNull()) image.loadFromData(data->data(format));
  ASSERT_FALSE(image.isNull());
  // The tolerance allows for rounding to whole pixels: 1169 by 827, for example, gives 1.4135
  // against 1.4143.
  EXPECT_NEAR(static_cast<double>(image.width()) / image.height(), 2970.0 / 2100.0, 0.01);

  ASSERT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
  const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
  xmlDocPtr document = xmlReadMemory(svg.constData(), static_cast<int>(svg.size()), nullptr, nullptr, XML_PARSE_NONET);
  ASSERT_NE(document, nullptr);
  const xmlNode* root = xmlDocGetRootElement(document);
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(root->name), "svg");
  xmlFreeDoc(document);
}

TEST_F(CopyBarchartDialogTest, ASavedPageTakesTheTypeOfItsFileAndACancelWritesNothing) {
  QtClipboard clipboard;
  FakeDocumentShell shell;
  QtBarchartPictureOutput output(context.Context(), clipboard, shell, shell.folders, [] { return nullptr; });
  const TempDir folder;
  const struct {
    const char* name;
    const char* start;
  } files[] = {{"page.svg", "<?xml"}, {"page.jpg", "\xFF\xD8"}, {"page.gif", "GIF8"}};
  // Each path is scripted before the save that asks for it. `rfind` from position 0 can match only
  // at the start, so it compares just the first bytes of the file.
  for (const auto& file : files) {
    const std::filesystem::path path = folder.path() / file.name;
    shell.ScriptDialog(path.string());
    ASSERT_TRUE(output.SaveToFile(RedPage())) << file.name;
    std::string bytes;
    std::string error;
    ASSERT_TRUE(ReadWholeFile(path, bytes, error)) << error;
    EXPECT_EQ(bytes.rfind(file.start, 0), 0u) << file.name;
  }
  shell.ScriptDialog("");
  EXPECT_FALSE(output.SaveToFile(RedPage()));
}

}  // namespace
}  // namespace quel
