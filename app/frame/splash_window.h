#pragma once
// The window shown while the program starts: the product picture, and the
// partner picture only for users whose profile holds the partner's key.
#include <QWidget>
#include <string>

class QLabel;

namespace quel {

class Profile;

class CHalvexSplash final : public QWidget {
  Q_OBJECT

 public:
  CHalvexSplash(const Profile& profile, const std::string& version);
  QLabel* PartnerPicture() const { return partner_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string version_;
  QLabel* partner_ = nullptr;
};

}  // namespace quel
