#pragma once
// The add-in's button faces by picture name: small pictures drawn on a
// magenta background that shows as transparent.
#include <QIcon>
#include <string_view>

namespace quel {

QIcon AddinFaceIcon(std::string_view face);

}  // namespace quel
