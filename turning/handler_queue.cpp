#include "turning/handler_queue.h"

#include <utility>

#include "turning/scope_guard.h"

namespace zw {

HandlerQueue::HandlerQueue(std::function<bool()> holdLine) : holdLine_(std::move(holdLine)) {}

void HandlerQueue::submit(Handler handler) {
  // A handler arriving while others wait joins the end of the line, even when
  // the depth would allow it, so that nothing overtakes what came first.
  if (depth_ >= kMaxDepth || !waiting_.empty() || holdLine_()) {
    waiting_.push_back(std::move(handler));
    // Below a running handler, a level will return and work off the line. At
    // depth 0 none will: an error has carried every level away before the
    // line was done. Then this call is the one to work it off, new arrival
    // last, so no handler stays stuck behind the error.
    if (depth_ > 0) return;
  } else {
    run(handler);
  }
  // Handlers only ever wait while one runs at the deepest level; when it has
  // returned the depth allows one more, and this is the level that returned,
  // so it works off the line here. Those it runs let input through too; what
  // arrives then joins the end of the line. They are run by run, not by
  // submit, so working off the line never recurses. An error leaves here at
  // once, for the caller, with the rest of the line kept in order: the next
  // level down to return, or the next submit at depth 0, goes on with it.
  while (!waiting_.empty() && depth_ < kMaxDepth && !holdLine_()) {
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
