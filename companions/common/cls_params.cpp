#include "companions/common/cls_params.h"

#include <stdexcept>

#include "core/text.h"

namespace quel {

void clsParam::CreateXMLNode() {
  document_ = CXmlDocumentWrapper();
  CXmlNodeWrapper parameter = document_.CreateElement("Parameter");
  // Deep copies into the element, so each part can be built on its own.
  parameter.InsertCopy(parameter.GetChildCount(), document_.CreateElement("Name", m_strVarName));
  parameter.InsertCopy(parameter.GetChildCount(), document_.CreateElement("Value", m_strVarValue));
  node_ = parameter;
}

CXmlNodeWrapper clsParam::GetNode() {
  CreateXMLNode();
  return node_;
}

std::shared_ptr<clsParam> clsParams::Add(std::string_view name, std::string_view value, std::string_view key) {
  if (!key.empty()) {
    for (const Entry& entry : entries_) {
      if (EqualsNoCase(entry.key, key))
        throw std::runtime_error("The key '" + std::string(key) + "' is already in the collection.");
    }
  }
  auto param = std::make_shared<clsParam>();
  param->m_strVarName = std::string(name);
  param->m_strVarValue = std::string(value);
  entries_.push_back({std::string(key), param});
  return param;
}

std::size_t clsParams::PositionOf(const IndexKey& indexKey) const {
  if (const long* position = std::get_if<long>(&indexKey)) {
    if (*position < 1 || *position > Count())
      throw std::out_of_range("No parameter at position " + std::to_string(*position) + ".");
    return static_cast<std::size_t>(*position - 1);
  }
  const std::string& key = std::get<std::string>(indexKey);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].key.empty() && EqualsNoCase(entries_[i].key, key))
      return i;
  }
  throw std::out_of_range("No parameter with the key '" + key + "'.");
}

std::shared_ptr<clsParam> clsParams::Item(const IndexKey& indexKey) const {
  return entries_[PositionOf(indexKey)].param;
}

void clsParams::Remove(const IndexKey& indexKey) {
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(PositionOf(indexKey)));
}

std::vector<std::shared_ptr<clsParam>> clsParams::NewEnum() const {
  std::vector<std::shared_ptr<clsParam>> params;
  params.reserve(entries_.size());
  for (const Entry& entry : entries_)
    params.push_back(entry.param);
  return params;
}

}  // namespace quel
