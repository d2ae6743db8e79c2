// Where a text may be cut without splitting a character: a surrogate pair, or
// a letter and its combining marks, stays whole on one side of the cut.
#pragma once

#include <QString>
#include <QTextBoundaryFinder>
#include <algorithm>

// The last place at or before `position` (0..text.size()) where a character ends.
inline qsizetype lastCharacterEnd(const QString& text, qsizetype position) {
  QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
  boundaries.setPosition(position);
  if (boundaries.isAtBoundary()) return position;
  return std::max<qsizetype>(boundaries.toPreviousBoundary(), 0);
}
