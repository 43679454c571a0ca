/*
 * Holds an enterprise login in the plan's session under one fixed name, with the password XORed
 * against random bytes drawn for that one object. Keeping a connection stores a masked copy or
 * drops the entry. Reading it back returns an unmasked copy, which the caller has to clear with
 * WipeConnectionPassword.
 */
#include "exchange/enterprise/writeback/kept_vantry_connection.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string.h>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/plan_session.h"

namespace quel::enterprise {
namespace {

constexpr std::string_view kKeptConnectionName = "VantryConnection";

// The connection with its password masked by a pad of its own, so that the
// password is nowhere in memory as the text it is.
class KeptConnection final : public PlanSessionItem {
 public:
  explicit KeptConnection(const PlanEnterpriseConnection& connection) : connection_(connection) {
    std::random_device random;
    // The pad gets the password's exact length, so ApplyPad reaches every byte of it.
    pad_.resize(connection_.password.size());
    for (char& byte : pad_) byte = static_cast<char>(random() & 0xFFu);
    ApplyPad(connection_.password);
  }
  ~KeptConnection() override {
    WipeConnectionPassword(connection_);
    explicit_bzero(pad_.data(), pad_.size());
  }
  KeptConnection(const KeptConnection&) = delete;
  KeptConnection& operator=(const KeptConnection&) = delete;

  PlanEnterpriseConnection Unmasked() const {
    PlanEnterpriseConnection copy = connection_;
    ApplyPad(copy.password);
    return copy;
  }

 private:
  void ApplyPad(std::string& text) const {
    // XOR undoes itself, so the same call masks and unmasks: 0x61 with pad byte 0x0F gives 0x6E,
    // and 0x6E with 0x0F gives 0x61 again.
    for (std::size_t i = 0; i < text.size() && i < pad_.size(); ++i) text[i] = static_cast<char>(text[i] ^ pad_[i]);
  }

  PlanEnterpriseConnection connection_;
  std::vector<char> pad_;
};

}  // namespace

void KeepVantryConnection(CBrenmoDoc& plan, const PlanEnterpriseConnection& connection) {
  if (connection.user.empty() && connection.password.empty()) {
    plan.GetSession().Drop(kKeptConnectionName);
    return;
  }
  plan.GetSession().Keep(kKeptConnectionName, std::make_unique<KeptConnection>(connection));
}

PlanEnterpriseConnection KeptVantryConnection(const CBrenmoDoc& plan) {
  // The cast yields null for a missing entry and for an item of another type, and both read as no
  // connection.
  const auto* kept = dynamic_cast<const KeptConnection*>(plan.GetSession().Find(kKeptConnectionName));
  return kept == nullptr ? PlanEnterpriseConnection{} : kept->Unmasked();
}

void WipeConnectionPassword(PlanEnterpriseConnection& connection) {
  // Has to come before clear(), which sets the size to 0 and would leave nothing to overwrite.
  explicit_bzero(connection.password.data(), connection.password.size());
  connection.password.clear();
}

}  // namespace quel::enterprise
