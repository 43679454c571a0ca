#pragma once
// Helpers of the value archive and file header tests: an application context
// whose prompt records what it shows, and byte-string builders.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "platform/archive.h"
#include "tests/support/scripted_prompt.h"

namespace quel {

class PromptedContext {
 public:
  PromptedContext() : prompt_(std::make_shared<ScriptedPrompt>()) { context_.SetPrompt(prompt_); }

  ApplicationContext& Context() { return context_; }
  // The texts of the messages shown so far.
  std::vector<std::string> ShownTexts() const {
    std::vector<std::string> texts;
    for (const PromptRequest& request : prompt_->Shown()) texts.push_back(request.text);
    return texts;
  }

 private:
  ApplicationContext context_;
  std::shared_ptr<ScriptedPrompt> prompt_;
};

inline std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (const int v : values) out += static_cast<char>(static_cast<unsigned char>(v));
  return out;
}

// The archive form of a text, as written.
inline std::string ArchiveText(const std::string& text) {
  CArchive archive = CArchive::ForStoring();
  archive.WriteString(text);
  return archive.GetBuffer();
}

// The archive form of a list of texts (a tagged section as stored).
inline std::string ArchiveList(const std::vector<std::string>& texts) {
  CArchive archive = CArchive::ForStoring();
  archive.WriteStringArray(texts);
  return archive.GetBuffer();
}

// Every text of a stored stream, read back one after the other.
inline std::vector<std::string> AllTexts(const std::string& bytes) {
  CArchive archive = CArchive::ForLoading(bytes);
  std::vector<std::string> texts;
  while (!archive.AtEnd()) texts.push_back(archive.ReadString());
  return texts;
}

}  // namespace quel
