// How the window's handlers nest. A handler that animates lets pending input
// through between its frames, so a click can start another handler inside it,
// and that one can do the same. Left alone, a burst of clicks nests without
// limit and overflows the stack. Here nesting stops at a fixed depth: a
// handler that arrives deeper, or while others wait, waits in a line and runs,
// in arrival order, as soon as the innermost handler returns. Catching errors and drawing are left
// to the caller; this only decides when a handler runs.
#pragma once

#include <deque>
#include <functional>

namespace zw {

class HandlerQueue {
public:
  using Handler = std::function<void()>;

  // Deep enough for any nesting a person makes on purpose (a run with a few
  // clicks inside it is three or four), shallow enough that the stack, about
  // 30 frames a level, never comes near its end.
  static constexpr int kMaxDepth = 32;

  // While `holdLine` answers true, every handler that arrives waits in line,
  // and the line is not worked off: what runs now comes to its end first.
  explicit HandlerQueue(std::function<bool()> holdLine = [] { return false; });

  // Runs `handler` now, nested in whatever runs, when the depth allows and no
  // earlier handler is waiting; otherwise it waits its turn. A handler that
  // must wait is stored, so it must own what it uses (capture by value).
  // What a handler throws leaves through the submit that ran it, at once;
  // the handlers still waiting keep their order and run when a level below
  // returns or, once none runs, at the next submit, before the new handler.
  void submit(Handler handler);

  // Drops every waiting handler: nothing more is to happen, the window closes.
  void dropWaiting() { waiting_.clear(); }

  int depth() const { return depth_; }  // handlers running now, nested ones included

private:
  void run(const Handler& handler);

  std::function<bool()> holdLine_;
  int depth_ = 0;
  std::deque<Handler> waiting_;
};

}  // namespace zw
