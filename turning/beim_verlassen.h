// A scope guard: the action it is given runs when the guard goes, on every way
// out of its scope, an exception included. For state that must be restored
// however a function ends. The action must not throw.
#pragma once

#include <utility>

namespace zw {

template <class Aktion>
class BeimVerlassen {
public:
  explicit BeimVerlassen(Aktion aktion) : aktion_(std::move(aktion)) {}
  ~BeimVerlassen() { aktion_(); }

  BeimVerlassen(const BeimVerlassen&) = delete;
  BeimVerlassen& operator=(const BeimVerlassen&) = delete;

private:
  Aktion aktion_;
};

}  // namespace zw
