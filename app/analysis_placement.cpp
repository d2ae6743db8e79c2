#include "app/analysis_placement.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Where a span of `length` starting at `start` goes to lie within the room
// [roomStart, roomStart + room), moved the least; at the room's start when it
// is longer than the room.
int within(int start, int length, int roomStart, int room) {
  return std::max(roomStart, std::min(start, roomStart + room - length));
}

}  // namespace

AnalysisPlacement placeAnalysisWindow(const QRect& available, const QRect& main, const QRect& controls,
                                      const QSize& wanted, const QSize& least) {
  AnalysisPlacement placed{main, {}};
  const QSize size = wanted.boundedTo(available.size()).expandedTo(least);
  const int pair = main.width() + size.width();

  // Beside: the pair, main window first or second, moved the least from where
  // the main window stands.
  if (pair <= available.width()) {
    const int top = within(main.top(), size.height(), available.top(), available.height());
    const int mainFirst = within(main.left(), pair, available.left(), available.width());
    const int mainSecond = within(main.left() - size.width(), pair, available.left(), available.width());
    if (std::abs(mainFirst - main.left()) <= std::abs(mainSecond + size.width() - main.left())) {
      placed.main.moveLeft(mainFirst);
      placed.analysis = QRect(QPoint(placed.main.right() + 1, top), size);
    } else {
      placed.main.moveLeft(mainSecond + size.width());
      placed.analysis = QRect(QPoint(mainSecond, top), size);
    }
    return placed;
  }

  // Too narrow for both: at the screen's right edge, over the main window
  // where need be, but never over a control the user can reach.
  const int left = available.right() + 1 - size.width();
  const QRect reachable = controls.intersected(available);
  const int roomBelow = available.bottom() - main.bottom();
  const auto at = [&](int top, int height) { return QRect(left, top, size.width(), height); };
  if (reachable.isEmpty()) {
    placed.analysis = at(within(main.top(), size.height(), available.top(), available.height()), size.height());
  } else if (roomBelow >= size.height()) {
    placed.analysis = at(main.bottom() + 1, size.height());
  } else if (const int top = std::max(available.top(), main.top()); reachable.top() - top >= least.height()) {
    placed.analysis = at(top, std::min(size.height(), reachable.top() - top));
  } else if (reachable.top() - available.top() >= least.height()) {
    placed.analysis = at(available.top(), std::min(size.height(), reachable.top() - available.top()));
  } else if (roomBelow >= least.height()) {
    placed.analysis = at(main.bottom() + 1, roomBelow);
  } else {
    // No room anywhere: the window at least within the screen.
    placed.analysis = at(available.top(), size.height());
  }
  return placed;
}
