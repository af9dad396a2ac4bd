#pragma once
// Action<Args...>: a callable with an identity, as events need for removal.
// Two actions are equal when they bind the same object and the same member
// function (Bind), the same free function, or are copies of one lambda action.
// An action bound to an engine object stops being callable (Alive() false,
// calls are skipped) once that object is destroyed.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
inline std::uintptr_t NextActionToken() {
  static std::atomic<std::uintptr_t> next{1};
  return next++;
}
}  // namespace detail

template <typename... Args>
class Action {
 public:
  Action() = default;
  Action(std::nullptr_t) {}
  // A free function: equal to every action of the same function.
  Action(void (*function)(Args...)) : fn_(function), token_(reinterpret_cast<std::uintptr_t>(function)) {}
  // Any other callable (lambdas with or without captures): each construction is a new
  // identity; copies share it.
  template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Action> &&
                                                    !std::is_pointer_v<std::decay_t<F>> &&
                                                    std::is_invocable_v<F&, Args...>>>
  Action(F&& callable) : fn_(std::forward<F>(callable)), token_(detail::NextActionToken()) {}

  // A member function of an object; equal to every Bind of the same object and method.
  template <typename T, typename M>
  static Action Bind(T* object, M method) {
    static_assert(std::is_member_function_pointer_v<M>);
    static_assert(sizeof(M) <= sizeof(MethodBytes));
    Action a;
    a.fn_ = [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
    a.target_ = object;
    std::memcpy(a.method_.data(), &method, sizeof(M));
    if constexpr (std::is_base_of_v<Object, T>) a.life_ = object->LifeToken();
    return a;
  }

  // False when empty or when its bound object is destroyed.
  bool Alive() const { return fn_ && (!life_ || life_->object != nullptr); }
  explicit operator bool() const { return Alive(); }
  void operator()(Args... args) const {
    if (Alive()) fn_(std::forward<Args>(args)...);
  }
  const void* Target() const { return target_; }

  friend bool operator==(const Action& a, const Action& b) {
    if (!a.fn_ || !b.fn_) return !a.fn_ && !b.fn_;
    return a.target_ == b.target_ && a.token_ == b.token_ && a.method_ == b.method_;
  }

 private:
  using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
  std::function<void(Args...)> fn_;
  const void* target_ = nullptr;
  std::uintptr_t token_ = 0;
  MethodBytes method_{};
  std::shared_ptr<detail::Life> life_;
};

}  // namespace engine
