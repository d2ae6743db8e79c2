// A scope guard: the action it is given runs when the guard goes, on every way
// out of its scope, an exception included. For state that must be restored
// however a function ends. The action must not throw.
#pragma once

#include <utility>

namespace zw {

template <class Action>
class ScopeGuard {
public:
  explicit ScopeGuard(Action action) : action_(std::move(action)) {}
  ~ScopeGuard() { action_(); }

  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;

private:
  Action action_;
};

}  // namespace zw
