#pragma once
// A counted reference to an automation object. Objects count their
// references themselves (every holder shares one count, as clients,
// collections and handle tables do) and are deleted when the last goes.
// Objects live on one thread (the program's user-interface thread), so the
// count is plain.
#include <cstddef>
#include <utility>

namespace quel {

class Dispatch;
void DispatchAddRef(const Dispatch* object);
void DispatchRelease(const Dispatch* object);

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // Takes a new reference on `object` (which may be null).
  explicit Ref(T* object) : object_(object) {
    if (object_) DispatchAddRef(object_);
  }
  Ref(const Ref& other) : Ref(other.object_) {}
  Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <typename U>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}
  ~Ref() { Reset(); }
  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  void Reset() {
    if (T* object = std::exchange(object_, nullptr)) DispatchRelease(object);
  }
  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.object_ == b.object_; }

 private:
  T* object_ = nullptr;
};

template <typename T, typename... Args>
Ref<T> MakeRef(Args&&... args) {
  return Ref<T>(new T(std::forward<Args>(args)...));
}

}  // namespace quel
