#include "app/startort.h"

namespace {

int ort(int anfang, int platz, int laenge) { return laenge > platz ? anfang : anfang + (platz - laenge) / 2; }

}  // namespace

QPoint startOrt(const QRect& verfuegbar, const QSize& fenster) {
  return {ort(verfuegbar.left(), verfuegbar.width(), fenster.width()),
          ort(verfuegbar.top(), verfuegbar.height(), fenster.height())};
}
