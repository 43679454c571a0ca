// Insert Picture with real image files read by QImage: a JPG is kept as BMP
// bytes of its size, a tall one is scaled, other types are ignored, and an
// unreadable file gives an empty picture.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/ui/qt_test_app.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/ui/picture_file.h"
#include "views/styles/free_text_item.h"

namespace quel {

namespace {

// Writes small images to a temporary folder and inserts them with InsertPictureFile, then checks
// the free text item that results: its size, its image bytes and any message shown. One test calls
// ReadPictureFileAsBmp directly to see the converted bytes.
class PictureFileTest : public ViewUndoPlanTest {
 protected:
  void SetUp() override {
    TestApp();
    ViewUndoPlanTest::SetUp();
    ASSERT_TRUE(folder_.isValid());
  }
  // The format is passed separately from the name, so the content does not depend on the suffix. A
  // failed save is reported with EXPECT, because ASSERT cannot be used in a function that returns
  // a value.
  std::string WriteImage(const char* name, int width, int height, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    const QString path = QDir(folder_.path()).filePath(QString::fromLatin1(name));
    EXPECT_TRUE(image.save(path, format));
    return path.toStdString();
  }
  std::vector<CFreeTextItem>& Items() { return View().Settings().m_freeTextItems; }

 private:
  // The folder and the images in it are removed when the fixture is destroyed.
  QTemporaryDir folder_;
};

TEST_F(PictureFileTest, AJpgIsKeptAsBmpBytesOfItsSize) {
  std::string bmp;
  int height = 0;
  int width = 0;
  // The height comes before the width in the output arguments, the reverse of WriteImage.
  ASSERT_TRUE(ReadPictureFileAsBmp(WriteImage("logo.jpg", 40, 30, "JPG"), bmp, height, width));
  EXPECT_EQ(height, 30);
  EXPECT_EQ(width, 40);
  ASSERT_GT(bmp.size(), 2U);
  // "BM" are the first two bytes of a BMP file.
  EXPECT_EQ(bmp.substr(0, 2), "BM");
}

TEST_F(PictureFileTest, InsertTakesBmpAndJpgScalesTallOnesAndIgnoresOthers) {
  struct Case {
    const char* name;
    const char* format;
    int width, height;
    bool placed;
    int placedHeight, placedWidth;
  };
  // The height is limited to 500 and the width follows in proportion: 1000 to 500 halves 400 to
  // 200, and 800 to 500 takes 1000 to 625. The width has no such limit, and 20 by 60 is kept. The
  // upper-case suffix must count as BMP.
  for (const Case& c : {Case{"tall.BMP", "BMP", 400, 1000, true, 500, 200},
                        Case{"wide.jpg", "JPG", 1000, 800, true, 500, 625},
                        Case{"small.bmp", "BMP", 60, 20, true, 20, 60}, Case{"logo.png", "PNG", 60, 20, false, 0, 0}}) {
    Items().clear();
    const std::string path = WriteImage(c.name, c.width, c.height, c.format);
    EXPECT_EQ(InsertPictureFile(View(), path), c.placed) << c.name;
    // Other types are ignored without a box, and the check after the loop shows that no message is
    // raised either.
    if (!c.placed) {
      EXPECT_TRUE(Items().empty()) << c.name;
      continue;
    }
    ASSERT_EQ(Items().size(), 1U) << c.name;
    EXPECT_EQ(Items().front().extentBottom, c.placedHeight) << c.name;
    EXPECT_EQ(Items().front().extentRight, c.placedWidth) << c.name;
  }
  EXPECT_TRUE(Prompt().Messages().empty());
}

TEST_F(PictureFileTest, AnUnreadableFileGivesAnEmptyPictureAndSaysSo) {
  const std::string path = WriteImage("broken.jpg", 10, 10, "JPG");
  QFile file(QString::fromStdString(path));
  // Truncating keeps the .jpg name but replaces the content, so the file passes the check of its
  // type and fails in decoding.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write("not a picture");
  file.close();
  // The insert still succeeds: a box is added with no image and a width of 0, and one message
  // tells the user.
  ASSERT_TRUE(InsertPictureFile(View(), path));
  ASSERT_EQ(Items().size(), 1U);
  EXPECT_TRUE(Items().front().image.empty());
  EXPECT_EQ(Items().front().extentRight, 0);
  EXPECT_EQ(Prompt().Messages().size(), 1U);
}

}  // namespace
}  // namespace quel
