// The sample page on every device: the recording canvas, a PNG, an SVG and
// a two-page PDF; picture conversion of the SVG export.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QImage>
#include <QImageReader>

#include <filesystem>
#include <string>

#include "platform/files/atomic_file.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/scaled_drawing.h"
#include "platform/drawing/text_measurer.h"
#include "platform/ui/chart_export.h"
#include "platform/pictures/picture_writers.h"
#include "platform/ui/metafile_image.h"
#include "platform/ui/qt_printer_port.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/platform/ui/sample_page.h"
#include "tests/support/std_regex.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// The PNG and SVG tests export at this size. One page unit is one pixel there, so the pixel
// positions checked below are page coordinates.
constexpr int kPageWidth = 800;
constexpr int kPageHeight = 520;

// The result and the error text are not passed on; callers compare the bytes they get back.
std::string ReadFile(const std::filesystem::path& file) {
  std::string bytes, error;
  ReadWholeFile(file, bytes, error);
  return bytes;
}

// Every text content of an XML file, joined.
std::string XmlText(const std::filesystem::path& file, bool& parsed) {
  // Network access is switched off and the parser's messages are silenced. A file that is not well
  // formed gives a null document, which is reported through `parsed` and not as a failure here.
  xmlDocPtr document = xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  parsed = document != nullptr;
  if (!document) return {};
  xmlChar* content = xmlNodeGetContent(xmlDocGetRootElement(document));
  // libxml2 allocates the content for the caller, so it is copied into the string before xmlFree()
  // and xmlFreeDoc() release the content and the tree.
  std::string text = content ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  xmlFreeDoc(document);
  return text;
}

class OutputTest : public ::testing::Test {
 protected:
  // SetUp() runs after the members are initialised, so SampleBitmap() is called before TestApp().
  void SetUp() override { TestApp(); }
  TempDir dir;
  CDIB bitmap = SampleBitmap();
};

TEST_F(OutputTest, RecordingCanvasKeepsTheSamplePage) {
  FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  DrawSamplePage(canvas, bitmap, 1);
  // The counts below mirror what DrawSamplePage draws for page 1, so a change to the sample page
  // means new numbers here. Pushed and popped clips must stay equal, 2 and 2, or a clip would stay
  // in force past the page.
  const auto& commands = canvas.Commands();
  const auto count = [&](CanvasCommandKind kind) {
    return std::count_if(commands.begin(), commands.end(), [&](const CanvasCommand& c) { return c.kind == kind; });
  };
  EXPECT_EQ(count(CanvasCommandKind::line), 22);
  EXPECT_EQ(count(CanvasCommandKind::polygon), 5);
  EXPECT_EQ(count(CanvasCommandKind::image), 1);
  EXPECT_EQ(count(CanvasCommandKind::pushClip), 2);
  EXPECT_EQ(count(CanvasCommandKind::popClip), 2);
  EXPECT_EQ(count(CanvasCommandKind::text), 5);
  // Every hatch style is among the brushes.
  EXPECT_GE(std::count_if(canvas.Brushes().begin(), canvas.Brushes().end(),
                          [](const CanvasBrush& b) { return b.kind == BrushKind::pattern; }),
            52);
}

TEST_F(OutputTest, PngHoldsThePage) {
  const auto file = dir.path() / "page.png";
  std::string error;
  ASSERT_TRUE(ExportChartPng(file, kPageWidth, kPageHeight, [&](ChartCanvas& c) { DrawSamplePage(c, bitmap, 1); },
                             error))
      << error;
  const QImage image(QString::fromStdString(file.string()));
  // A file that cannot be decoded gives a null image; stopping here keeps the pixel checks from
  // reading one.
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(kPageWidth, kPageHeight));
  EXPECT_EQ(image.pixel(30, 230), qRgb(0, 0, 255));     // the solid fill
  EXPECT_EQ(image.pixel(21, 421), qRgb(255, 0, 0));      // the bitmap's first pixel
  EXPECT_EQ(image.pixel(650, 330), qRgb(255, 255, 255)); // outside the inner clip
  // Same row as the check above, 330, with just x moved from 650 to 710. The pair shows the edge
  // of the inner clip: white before it, the fill's colour inside it.
  EXPECT_EQ(image.pixel(710, 330), qRgb(0, 128, 128));   // inside both clips
}

TEST_F(OutputTest, SvgParsesAndHoldsThePagesText) {
  const auto file = dir.path() / "page.svg";
  std::string error;
  ASSERT_TRUE(ExportChartSvg(file, kPageWidth, kPageHeight, "Sample chart",
                             [&](ChartCanvas& c) { DrawSamplePage(c, bitmap, 1); }, error))
      << error;
  bool parsed = false;
  const std::string text = XmlText(file, parsed);
  ASSERT_TRUE(parsed);
  EXPECT_NE(text.find(kSamplePageTitle), std::string::npos);
  EXPECT_NE(text.find("Rotated"), std::string::npos);
  // This string is the title argument of ExportChartSvg, so it shows that the title is written as
  // text in the file along with the page's own texts.
  EXPECT_NE(text.find("Sample chart"), std::string::npos);
}

TEST_F(OutputTest, PdfPrinterPrintsTwoPages) {
  const auto file = dir.path() / "pages.pdf";
  auto printer = MakePdfPrinter(file, 600);
  // There is no canvas until BeginDocument() has succeeded, so the pointer must not be fetched
  // earlier.
  EXPECT_EQ(printer->PageCanvas(), nullptr);
  ASSERT_TRUE(printer->BeginDocument("Sample")) << printer->LastError();
  EXPECT_EQ(printer->Page().dotsPerInch, 600);
  EXPECT_EQ(printer->PageCanvas()->DeviceResolution(), 600);
  for (int page = 1; page <= 2; ++page) {
    // BeginDocument() already opens the first page. NewPage() is called just between pages;
    // calling it for page 1 as well would add a third page.
    if (page == 2) {
      ASSERT_TRUE(printer->NewPage());
    }
    // Fetched again for each page, so no reference is carried across NewPage(). `scaled` lives for
    // one pass of the loop and is gone before the next page begins or the document ends.
    ChartCanvas& canvas = *printer->PageCanvas();
    CScaledGraphics scaled(canvas, true, false, 96);
    DrawSamplePage(canvas, bitmap, page);
  }
  ASSERT_TRUE(printer->EndDocument()) << printer->LastError();
  const std::string pdf = ReadFile(file);
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  // The [^s] keeps the "/Type /Pages" node of the page tree out of the count, so that two pages
  // give 2 and not 3. The \\s* accepts the key with or without a space.
  const std::regex pageObject("/Type\\s*/Page[^s]");
  EXPECT_EQ(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), pageObject), std::sregex_iterator()), 2);
}

TEST_F(OutputTest, AnAbortedPrintLeavesTheEarlierFileAlone) {
  const auto file = dir.path() / "kept.pdf";
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(file, "earlier", error));
  {
    auto printer = MakePdfPrinter(file);
    ASSERT_TRUE(printer->BeginDocument("Aborted"));
    DrawSamplePage(*printer->PageCanvas(), bitmap, 1);
    // Abort() takes the canvas away at once, as the next check shows; references to it must not be
    // used after this.
    printer->Abort();
    EXPECT_EQ(printer->PageCanvas(), nullptr);
  }
  {
    // The second printer gets neither EndDocument() nor Abort(): its destructor runs at the
    // closing brace with the document still open, and that too must leave the file as it was.
    auto printer = MakePdfPrinter(file);
    ASSERT_TRUE(printer->BeginDocument("Dropped"));
    DrawSamplePage(*printer->PageCanvas(), bitmap, 1);
  }
  EXPECT_EQ(ReadFile(file), "earlier");
  // Exactly one entry in the folder means that neither unfinished print left a temporary file
  // beside the kept one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST_F(OutputTest, ThreeHundredUnitsAtThreeHundredDpiMakeOneInchOnThePrinter) {
  auto printer = MakePdfPrinter(dir.path() / "inch.pdf", 1200);
  ASSERT_TRUE(printer->BeginDocument("Inch"));
  ChartCanvas& canvas = *printer->PageCanvas();
  {
    // Drawing at 300 units an inch on a 1200 dpi page multiplies by 1200 / 300 = 4, so 300 units
    // become 1200 dots. The inner scope ends the scaling, and the identity check after it shows
    // that the canvas got its old mapping back.
    CScaledGraphics scaled(canvas, true, false, 300);
    CanvasRect inch{0, 0, 300, 300};
    LogicalToDeviceRect(canvas, inch, false);
    EXPECT_EQ(inch, (CanvasRect{0, 0, 1200, 1200}));
  }
  EXPECT_TRUE(canvas.Mapping().IsIdentity());
  EXPECT_TRUE(printer->EndDocument());
}

TEST_F(OutputTest, ConvertMetafileImageScalesTheSvgExport) {
  const auto svg = dir.path() / "chart.svg";
  std::string error;
  ASSERT_TRUE(ExportChartSvg(svg, 200, 100, "Chart", [&](ChartCanvas& c) {
    // 0xFF is red, since a colour keeps red in its low byte. The fill covers the left half of the
    // 200 by 100 picture, so at factor 2 red ends at x = 200: pixel 10 is red and 390 is white.
    c.FillRect({0, 0, 100, 100}, CanvasBrush::Solid(0xFF));
  }, error));
  std::string report;
  EXPECT_TRUE(ConvertMetafileImage(svg.string(), 3, 2, &report));
  EXPECT_EQ(report, "");
  // The picture is written beside the SVG under the same stem, with the extension in capitals. On
  // a case-sensitive file system "chart.png" would not be found.
  const QImage png(QString::fromStdString((dir.path() / "chart.PNG").string()));
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(png.size(), QSize(400, 200));
  EXPECT_EQ(png.pixel(10, 10), qRgb(255, 0, 0));
  EXPECT_EQ(png.pixel(390, 10), qRgb(255, 255, 255));

  EXPECT_TRUE(ConvertMetafileImage(svg.string(), 1, 1, &report));
  // QImageReader::size() asks for the dimensions without decoding the pixels; factor 1 keeps them
  // at 200 by 100.
  EXPECT_EQ(QImageReader(QString::fromStdString((dir.path() / "chart.BMP").string())).size(), QSize(200, 100));
  // GIF through our own encoder, read back by Qt's reader.
  EXPECT_TRUE(IsPictureFormatAvailable(0));
  EXPECT_TRUE(ConvertMetafileImage(svg.string(), 0, 1, &report));
  EXPECT_EQ(report, "");
  const QImage gif(QString::fromStdString((dir.path() / "chart.GIF").string()), "GIF");
  ASSERT_FALSE(gif.isNull());
  EXPECT_EQ(gif.size(), QSize(200, 100));
  EXPECT_EQ(gif.pixel(10, 10), qRgb(255, 0, 0));
  // Format numbers 15 and -1 are refused with false. A false result here means a bad index, not a
  // failed picture, as the last test of this class shows.
  EXPECT_FALSE(ConvertMetafileImage(svg.string(), 15, 1, &report));
  EXPECT_FALSE(ConvertMetafileImage(svg.string(), -1, 1, &report));
}

TEST_F(OutputTest, EveryFormatIsWrittenUnderItsOwnName) {
  const auto svg = dir.path() / "chart.svg";
  std::string error;
  ASSERT_TRUE(ExportChartSvg(svg, 20, 10, "Chart", [](ChartCanvas&) {}, error));
  for (int index = 0; index < kPictureFormatCount; ++index) {
    const std::string name = PictureFormatExtension(index);
    SCOPED_TRACE(name);
    std::string report;
    // The call returns true even for a format that is not available. What tells the two cases
    // apart is the report, and whether a file was written.
    EXPECT_TRUE(ConvertMetafileImage(svg.string(), index, 1, &report));
    const auto file = dir.path() / ("chart." + name);
    if (IsPictureFormatAvailable(index)) {
      EXPECT_EQ(report, "");
      EXPECT_GT(std::filesystem::file_size(file), 0u);
    } else {
      // Only TIF needs a Qt plugin, only JPEG 2000 a library found at build time.
      EXPECT_TRUE(name == "TIF" || name == "JP2" || name == "JPC");
      EXPECT_NE(report.find("not available"), std::string::npos);
      EXPECT_FALSE(std::filesystem::exists(file));
    }
  }
  EXPECT_TRUE(IsPictureFormatAvailable(9));  // WMF
  EXPECT_EQ(IsPictureFormatAvailable(10), JpegTwoThousandAvailable());
}

TEST_F(OutputTest, APictureThatDoesNotLoadWritesNothing) {
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(dir.path() / "broken.svg", "<svg", error));
  std::string report;
  // A broken or missing source still gives true; the sign of failure checked here is that no PNG
  // appears.
  EXPECT_TRUE(ConvertMetafileImage((dir.path() / "broken.svg").string(), 3, 1, &report));
  EXPECT_TRUE(ConvertMetafileImage((dir.path() / "missing.svg").string(), 3, 1, &report));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "broken.PNG"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing.PNG"));
}

}  // namespace
}  // namespace quel
