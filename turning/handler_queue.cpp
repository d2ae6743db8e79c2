#include "turning/handler_queue.h"

#include <utility>

#include "turning/scope_guard.h"

namespace zw {

void HandlerQueue::submit(Handler handler) {
  // A handler arriving while others wait joins the end of the line, even when
  // the depth would allow it, so that nothing overtakes what came first.
  if (depth_ >= kMaxDepth || !waiting_.empty()) {
    waiting_.push_back(std::move(handler));
    return;
  }
  run(handler);
  // Handlers only ever wait while one runs at the deepest level; when it has
  // returned the depth allows one more, and this is the level that returned,
  // so it works off the line here. Those it runs let input through too; what
  // arrives then joins the end of the line. They are run by run, not by
  // submit, so working off the line never recurses.
  while (!waiting_.empty() && depth_ < kMaxDepth) {
    Handler next = std::move(waiting_.front());
    waiting_.pop_front();
    run(next);
  }
}

void HandlerQueue::run(const Handler& handler) {
  ++depth_;
  const ScopeGuard leave([this] { --depth_; });
  handler();
}

}  // namespace zw
