// Where a text may be cut without splitting a character: a surrogate pair, or
// a letter and its combining marks, stays whole on one side of the cut.
#pragma once

#include <QString>
#include <QTextBoundaryFinder>
#include <algorithm>

// The last place at or before `stelle` (0..text.size()) where a character ends.
inline qsizetype zeichenendeBis(const QString& text, qsizetype stelle) {
  QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, text);
  grenzen.setPosition(stelle);
  if (grenzen.isAtBoundary()) return stelle;
  return std::max<qsizetype>(grenzen.toPreviousBoundary(), 0);
}
