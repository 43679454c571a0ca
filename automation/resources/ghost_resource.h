#pragma once
// The handle through which a Resource object reaches its resource: the
// plan, the resource's name as the key and its last known index, and the
// one resource wrapper that carries the guarded operations. Resources move
// when others are deleted, so before each use the handle checks the
// remembered index and, on a miss, finds the resource again by its name. A
// resource renamed through another object, or deleted, is no longer found.
#include <memory>
#include <string>

#include "automation/binding/plan_document_ref.h"

namespace quel {

class CResource;
class CResourceWrapper;

class CGhostResource {
 public:
  CGhostResource();
  virtual ~CGhostResource();
  CGhostResource(const CGhostResource&) = delete;
  CGhostResource& operator=(const CGhostResource&) = delete;

  // Binds to the resource at `index`; the key is that resource's name.
  void Init(int index, PlanDocumentRef document);
  // True when the resource is found, at the remembered index or by its
  // name; the wrapper is then bound to it.
  bool Revalidate();
  // The index after a successful revalidation, else -1.
  int GetValidIndex();
  // After a change through this object: the key is read again.
  void UpdateKey();
  int GetIndex() const { return index_; }
  const std::string& GetKey() const { return key_; }
  // Null before Init; does not revalidate.
  CResourceWrapper* GetWrapper() const { return wrapper_.get(); }
  CBrenmoDoc* GetDocument() const { return document_.Get(); }
  const PlanDocumentRef& GetDocumentRef() const { return document_; }

 protected:
  // The record at the remembered index, without revalidation.
  const CResource* GetResource() const;

 private:
  PlanDocumentRef document_;
  std::string key_;
  std::unique_ptr<CResourceWrapper> wrapper_;
  int index_ = -1;
};

// The numbers of the objects whose resource or sub-resource is gone.
inline constexpr int kErrorResourceNotValid = 6780;
inline constexpr int kErrorSubResourceNotValid = 5800;
inline constexpr int kErrorSubResourcesNotValid = 5840;

}  // namespace quel
