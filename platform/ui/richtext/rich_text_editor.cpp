/*
 * Converts between the rich text model and a QTextEdit document, in both directions. SetRichText
 * writes one text block per model line and one insertion per run; GetRichText walks blocks and
 * fragments to build the model again. The RTF methods go through these two, so what the model
 * conversion does not carry is not in the RTF either. The format helpers come in pairs, and a
 * change to one side needs the same change in the other.
 */
#include "platform/ui/richtext/rich_text_editor.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include "platform/richtext/our_rich_edit_ctrl.h"
#include "platform/richtext/rich_text_rtf.h"
#include "platform/ui/qt_colour.h"

namespace quel {

namespace {

// A double, so that dividing a height keeps half points: at 20 twips a point, 210 gives 10.5.
constexpr double kTwipsPerPoint = COurRichEditCtrl::kTwipsPerPoint;

QTextCharFormat CharFormatOf(const RichCharFormat& format) {
  QTextCharFormat qt;
  qt.setFontFamilies({QString::fromStdString(format.face)});
  qt.setFontPointSize(format.height / kTwipsPerPoint);
  qt.setFontWeight(format.Has(kRichBold) ? QFont::Bold : QFont::Normal);
  qt.setFontItalic(format.Has(kRichItalic));
  qt.setFontUnderline(format.Has(kRichUnderline));
  // Automatic colour is stored as no foreground at all; RichFormatOf reads the missing property
  // back as kRichAutoColour.
  if (!format.Has(kRichAutoColour)) qt.setForeground(ToQColor(format.colour));
  return qt;
}

RichCharFormat RichFormatOf(const QTextCharFormat& qt) {
  RichCharFormat format;
  const QStringList families = qt.fontFamilies().toStringList();
  if (!families.isEmpty()) format.face = families.front().toStdString();
  // A format without a point size keeps the model's default height. Adding 0.5 rounds to the
  // nearest twip, so a product of 165.9999 gives 166 and not 165.
  if (qt.fontPointSize() > 0) format.height = static_cast<int>(qt.fontPointSize() * kTwipsPerPoint + 0.5);
  format.effects = 0;
  if (qt.fontWeight() >= QFont::Bold) format.effects |= kRichBold;
  if (qt.fontItalic()) format.effects |= kRichItalic;
  if (qt.fontUnderline()) format.effects |= kRichUnderline;
  if (qt.hasProperty(QTextFormat::ForegroundBrush)) {
    format.colour = FromQColor(qt.foreground().color());
  } else {
    format.effects |= kRichAutoColour;
  }
  return format;
}

Qt::Alignment QtAlignmentOf(RichAlignment alignment) {
  switch (alignment) {
    case RichAlignment::centre: return Qt::AlignHCenter;
    case RichAlignment::right: return Qt::AlignRight;
    default: return Qt::AlignLeft;
  }
}

// Alignments other than centre and right, justified among them, become left.
RichAlignment RichAlignmentOf(Qt::Alignment alignment) {
  if ((alignment & Qt::AlignHCenter) != 0) return RichAlignment::centre;
  if ((alignment & Qt::AlignRight) != 0) return RichAlignment::right;
  return RichAlignment::left;
}

}  // namespace

RichTextEditor::RichTextEditor(QWidget* parent) : QTextEdit(parent) {
  // Pasted text comes in plain, so it brings no formats the model lacks.
  setAcceptRichText(false);
  // One printed line per paragraph: no wrapping.
  setLineWrapMode(QTextEdit::NoWrap);
}

void RichTextEditor::SetRichText(const RichText& text) {
  document()->clear();
  QTextCursor cursor(document());
  const std::vector<RichLine> lines = text.Lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) cursor.insertBlock();
    // A new block inherits the format of the one before, so the alignment is set for each line.
    QTextBlockFormat block = cursor.blockFormat();
    block.setAlignment(QtAlignmentOf(lines[i].alignment));
    cursor.setBlockFormat(block);
    // An empty line has no run to carry a font, so the block itself gets the default one.
    if (lines[i].runs.empty()) cursor.setBlockCharFormat(CharFormatOf(text.DefaultFormat()));
    for (const RichRun& run : lines[i].runs) cursor.insertText(QString::fromStdString(run.text), CharFormatOf(run.format));
  }
  setTextCursor(QTextCursor(document()));
}

RichText RichTextEditor::GetRichText() const {
  RichText text;
  int paragraph = 0;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next(), ++paragraph) {
    // The line break goes in before the alignment is set, so that the paragraph is there to take
    // it. Blocks "ab" and "cd" give "ab", then "\n", the alignment of paragraph 1, then "cd".
    if (paragraph > 0) text.Insert(text.Length(), "\n", RichFormatOf(block.charFormat()));
    text.SetAlignment(paragraph, RichAlignmentOf(block.blockFormat().alignment()));
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.isValid())
        text.Insert(text.Length(), fragment.text().toStdString(), RichFormatOf(fragment.charFormat()));
    }
  }
  return text;
}

void RichTextEditor::SetRTF(std::string_view rtf) { SetRichText(ReadRtf(rtf)); }

std::string RichTextEditor::GetRTF() const { return WriteRtf(GetRichText()); }

}  // namespace quel
