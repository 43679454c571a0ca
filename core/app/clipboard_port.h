#pragma once
// The system clipboard as the engine sees it: four slots, each a format the
// program reads or writes. Putting anything on the clipboard replaces all
// it held. The Qt application uses the desktop's clipboard (shared with
// other programs and other running copies of this one); headless, and in
// tests, an in-memory clipboard stands in.
#include <string>
#include <vector>

namespace quel {

enum ClipboardSlot : int {
  kClipText = 0,      // Unicode text: sheet cells, texts for other programs
  kClipPicture = 1,   // a picture of a chart
  kClipTasks = 2,     // the program's task stream
  kClipTextBox = 3,   // the program's text-box stream
  kClipSlotCount = 4,
};

class ClipboardPort {
 public:
  virtual ~ClipboardPort() = default;
  // True when the clipboard holds the slot's format now.
  virtual bool IsOffered(int slot) const = 0;
  // The slot's data; empty when it is not offered.
  virtual std::vector<unsigned char> GetBytes(int slot) const = 0;
  // Makes the bytes the clipboard's only content in the slot's format.
  virtual void SetBytes(int slot, std::vector<unsigned char> bytes) = 0;
  // The clipboard's text (UTF-8), or an empty text.
  virtual std::string GetText() const = 0;
  // Makes the text the clipboard's only content.
  virtual void SetText(const std::string& text) = 0;
  // Makes a picture the clipboard's only content, as PNG and, where the
  // clipboard takes two formats at once, as SVG too.
  virtual void SetPicture(std::vector<unsigned char> png, const std::string& svg) {
    (void)svg;
    SetBytes(kClipPicture, std::move(png));
  }
};

// A clipboard inside the process: one slot's content at a time.
class MemoryClipboard final : public ClipboardPort {
 public:
  bool IsOffered(int slot) const override { return slot == slot_; }
  std::vector<unsigned char> GetBytes(int slot) const override {
    return slot == slot_ ? bytes_ : std::vector<unsigned char>();
  }
  void SetBytes(int slot, std::vector<unsigned char> bytes) override {
    slot_ = slot;
    bytes_ = std::move(bytes);
  }
  std::string GetText() const override {
    return slot_ == kClipText ? std::string(bytes_.begin(), bytes_.end()) : std::string();
  }
  void SetText(const std::string& text) override { SetBytes(kClipText, {text.begin(), text.end()}); }

 private:
  int slot_ = -1;
  std::vector<unsigned char> bytes_;
};

// Puts a text on the clipboard for every window that copies one.
inline void CopyTextToClipboard(ClipboardPort& clipboard, const std::string& text) { clipboard.SetText(text); }
// The clipboard's text; empty when it offers none.
inline std::string GetClipboardText(const ClipboardPort& clipboard) { return clipboard.GetText(); }

}  // namespace quel
