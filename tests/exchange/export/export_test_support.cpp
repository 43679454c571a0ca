/*
 * Joins a new plan to the scripted shell, hooks the application context so that status texts and
 * wait-cursor changes collect in the fixture, and parses exported text without help from the
 * exporter. A test queues its dialog answers, runs an export, then reads the recordings. These
 * build up over the whole test, so later checks count from what earlier steps left.
 */
#include "tests/exchange/export/export_test_support.h"

#include <stdexcept>

namespace quel {

ExportTest::ExportTest() : plan_(test_.MakeNewPlan()) {
  plan_->SetDocumentShell(&shell_);
  test_.Context().statusTextHook = [this](const std::string& text) { statusTexts_.push_back(text); };
  test_.Context().waitCursorHook = [this](bool busy) { waitCursors_.push_back(busy); };
}

// Members go in reverse order of declaration, so the plan dies before the shell; detaching here
// means its teardown finds no shell.
ExportTest::~ExportTest() { plan_->SetDocumentShell(nullptr); }

std::vector<std::string> ExportTest::Messages() {
  std::vector<std::string> texts;
  for (const PromptRequest& request : test_.Prompt().Shown()) texts.push_back(request.text);
  return texts;
}

int ExportTest::AddTask(const std::string& id, int remaining) {
  const int index = AppendImportTestTask(*plan_, id);
  plan_->GetTask(index)->RemainingDuration = remaining;
  return index;
}

std::vector<std::vector<std::string>> SplitCsv(std::string_view text) {
  std::vector<std::vector<std::string>> lines;
  std::vector<std::string> fields;
  std::string field;
  std::size_t at = 0;
  bool fieldStarted = false;
  while (at < text.size()) {
    const char c = text[at];
    // The text a,"b ""c""" gives the fields a and b "c": each doubled quote adds one character and
    // skips two.
    if (c == '"' && !fieldStarted && field.empty()) {
      // A quoted field runs to the quote not followed by another.
      ++at;
      for (;;) {
        if (at >= text.size()) throw std::runtime_error("unterminated quote");
        if (text[at] == '"') {
          if (at + 1 < text.size() && text[at + 1] == '"') {
            field += '"';
            at += 2;
            continue;
          }
          ++at;
          break;
        }
        field += text[at++];
      }
      // Set even for an empty quoted field, so that text ending right after "" still fails the
      // check for the closing CR LF.
      fieldStarted = true;
      if (at < text.size() && text[at] != ',' && text[at] != '\r')
        throw std::runtime_error("text after a closing quote");
      continue;
    }
    if (c == ',') {
      fields.push_back(std::move(field));
      field.clear();
      fieldStarted = false;
      ++at;
    } else if (c == '\r') {
      if (at + 1 >= text.size() || text[at + 1] != '\n') throw std::runtime_error("CR without LF");
      fields.push_back(std::move(field));
      field.clear();
      fieldStarted = false;
      lines.push_back(std::move(fields));
      fields.clear();
      at += 2;
    } else if (c == '\n') {
      throw std::runtime_error("LF without CR");
    } else if (c == '"') {
      throw std::runtime_error("quote inside an unquoted field");
    } else {
      field += c;
      fieldStarted = true;
      ++at;
    }
  }
  // A trailing comma leaves fields non-empty and so throws too; empty text gives no lines at all.
  if (fieldStarted || !fields.empty()) throw std::runtime_error("last line without CR LF");
  return lines;
}

}  // namespace quel
