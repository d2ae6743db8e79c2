#include "app/start_position.h"

namespace {

int place(int start, int room, int length) { return length > room ? start : start + (room - length) / 2; }

}  // namespace

QPoint startPosition(const QRect& available, const QSize& windowSize) {
  return {place(available.left(), available.width(), windowSize.width()),
          place(available.top(), available.height(), windowSize.height())};
}
