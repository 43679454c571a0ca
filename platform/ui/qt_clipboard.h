#pragma once
// The desktop's clipboard behind the engine's clipboard port. The program's
// own formats travel under MIME types named from "QUELLARION FORMAT %d", so
// a second running copy reads what the first wrote. What is offered is
// cached when the clipboard changes, since Paste's enable rule asks at
// every menu update.
#include <array>

#include <QObject>

#include "core/app/clipboard_port.h"

namespace quel {

class QtClipboard final : public QObject, public ClipboardPort {
 public:
  QtClipboard();
  bool IsOffered(int slot) const override;
  std::vector<unsigned char> GetBytes(int slot) const override;
  void SetBytes(int slot, std::vector<unsigned char> bytes) override;
  std::string GetText() const override;
  void SetText(const std::string& text) override;
  void SetPicture(std::vector<unsigned char> png, const std::string& svg) override;

 private:
  void CacheOffered();
  std::array<bool, kClipSlotCount> offered_{};
};

// The MIME type of a slot: text/plain, image/png, or one of ours.
QString ClipboardMimeType(int slot);

// The program's one clipboard adapter, made on first use (after the
// QApplication).
QtClipboard& ApplicationClipboard();

}  // namespace quel
