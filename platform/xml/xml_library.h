#pragma once
// Sets libxml2 and libxslt up once for the layer: their messages go nowhere
// (the layer reports errors itself) and nothing is ever fetched from the
// network.
namespace quel {

void InitialiseXmlLibrary();

}  // namespace quel
