// The header cell editor offscreen: it shows the rich text's paragraphs and
// runs and gives back what was typed, formatted and aligned.
#include "platform/ui/richtext/rich_text_editor.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTextCursor>

#include "platform/richtext/our_rich_edit_ctrl.h"
#include "platform/richtext/rich_text_rtf.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

TEST(RichTextEditorTest, ShowsTheModelAndGivesTheSameRunsBack) {
  // Qt needs the application object before any widget is made, so this call comes first.
  TestApp();
  // The paragraphs differ in alignment, font, size, slant and colour, and the escaped braces must
  // come back as plain text rather than as RTF groups.
  const std::string rtf =
      R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Liberation Serif;}}{\colortbl ;\red255\green0\blue0;})"
      R"(\pard\qc\f0\fs20 Page \b\{page\}\b0\par\pard\qr\f1\fs28\i\cf1 right\par})";
  RichTextEditor editor;
  editor.SetRTF(rtf);
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("Page {page}\nright"));
  const RichText back = editor.GetRichText();
  EXPECT_EQ(WriteRtf(back), WriteRtf(ReadRtf(rtf)));
  EXPECT_EQ(back, ReadRtf(rtf));
}

TEST(RichTextEditorTest, TypedTextReachesTheModel) {
  TestApp();
  RichTextEditor editor;
  // RTF gives font sizes in half points, so \fs16 is 8 points; the model's height of 160 below is
  // the same size in twentieths of a point.
  editor.SetRTF(R"({\rtf1\pard\qr\fs16 x\par})");
  editor.show();
  QTextCursor cursor = editor.textCursor();
  // Typed keys go in at the caret, so it is moved behind the x first.
  cursor.movePosition(QTextCursor::End);
  editor.setTextCursor(cursor);
  QTest::keyClicks(&editor, "yz");
  QTest::keyClick(&editor, Qt::Key_Return);
  QTest::keyClicks(&editor, "{date}");
  const RichText text = editor.GetRichText();
  EXPECT_EQ(text.PlainText(), "xyz\n{date}");
  EXPECT_EQ(text.Alignment(0), RichAlignment::right);
  // Index 2 is the typed z, which shows that new characters take over the format of the text
  // before them.
  EXPECT_EQ(text.FormatAt(2).height, 160);
  COurRichEditCtrl control;
  // The text also has to survive the way through RTF into the control, where unescaped braces
  // around date would be read as a group.
  control.SetRTF(editor.GetRTF());
  EXPECT_EQ(control.Text(), text);
}

}  // namespace
}  // namespace quel
