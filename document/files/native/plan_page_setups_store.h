#pragma once
// The page setups a plan keeps for its graph windows, as its file holds
// them. The printing layer implements this port and the program installs it
// on every plan document. A document without one writes an empty list (and
// refuses a file whose list it could not keep), so no file is half-read.
namespace quel {

class CArchive;

class IPlanPageSetupsStore {
 public:
  virtual ~IPlanPageSetupsStore() = default;

  virtual int CountPageSetups() const = 0;
  // Writes every page setup at the archive's position.
  virtual void StorePageSetups(CArchive& archive) = 0;
  // Reads `count` page setups and makes them the plan's; a stream that ends
  // or is damaged inside them throws CArchiveException and leaves the page
  // setups as they were.
  virtual void LoadPageSetups(int count, CArchive& archive) = 0;

 protected:
  IPlanPageSetupsStore() = default;
  IPlanPageSetupsStore(const IPlanPageSetupsStore&) = default;
  IPlanPageSetupsStore& operator=(const IPlanPageSetupsStore&) = default;
};

}  // namespace quel
