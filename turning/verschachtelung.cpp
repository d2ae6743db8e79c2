#include "turning/verschachtelung.h"

#include <utility>

#include "turning/beim_verlassen.h"

namespace zw {

void Verschachtelung::ausfuehren(Handler handler) {
  // A handler arriving while others wait joins the end of the line, even when
  // the depth would allow it, so that nothing overtakes what came first.
  if (tiefe_ >= kMaxTiefe || !wartend_.empty()) {
    wartend_.push_back(std::move(handler));
    return;
  }
  laufen(handler);
  // Handlers only ever wait while one runs at the deepest level; when it has
  // returned the depth allows one more, and this is the level that returned,
  // so it works off the line here. Those it runs let input through too; what
  // arrives then joins the end of the line. They are run by laufen, not by
  // ausfuehren, so working off the line never recurses.
  while (!wartend_.empty() && tiefe_ < kMaxTiefe) {
    Handler naechster = std::move(wartend_.front());
    wartend_.pop_front();
    laufen(naechster);
  }
}

void Verschachtelung::laufen(const Handler& handler) {
  ++tiefe_;
  const BeimVerlassen zurueck([this] { --tiefe_; });
  handler();
}

}  // namespace zw
