#pragma once
// The Qt editor of a header or footer text cell, bound to the rich text
// model: it shows the model's paragraphs and runs and gives back what the
// user typed and formatted, as the model or as RTF.
#include <QTextEdit>

#include <string>
#include <string_view>

#include "platform/richtext/rich_text.h"

namespace quel {

class RichTextEditor : public QTextEdit {
 public:
  explicit RichTextEditor(QWidget* parent = nullptr);

  void SetRichText(const RichText& text);
  RichText GetRichText() const;
  void SetRTF(std::string_view rtf);
  std::string GetRTF() const;
};

}  // namespace quel
