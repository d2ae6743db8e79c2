// Long texts in a plain text field without holding the window: written into
// it, or its letters read out of it, a piece at a time, one piece a turn of
// the event loop, each piece about as long as fits in kPieceTime, so that the
// window answers between them. A short text is done at once, as a field does
// it. What the texts mean is left to the field's owner, who keeps these
// beside the field and lets them go before it.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <chrono>
#include <functional>
#include <string>

#include "model/letters.h"

class QPlainTextEdit;

// How long one piece may hold the window: a third of a frame, so that a frame
// with the piece in it and the paint after it stays within one or two.
inline constexpr std::chrono::milliseconds kPieceTime{5};
// Texts up to this many characters are written or read at once.
inline constexpr int kAtOnce = 64 * 1024;

// Writes a text into a field. While it writes, the field is read-only; the
// whole text is one edit, which Ctrl+Z takes back at once.
class PieceWriter : public QObject {
  Q_OBJECT

public:
  explicit PieceWriter(QPlainTextEdit& field);

  enum class Where { selection, wholeText };
  // `text` in place of the field's selection, or of its whole text. A write
  // that goes on is cancelled first.
  void write(QString text, Where where);
  // The same for a text in Latin-1 (a message's letters and line ends), which
  // is turned into the field's characters a piece at a time too.
  void write(std::string latin1, Where where);
  // What is written so far stays; the rest is not written.
  void cancel();
  bool writing() const { return total_ > 0; }
  QString text() const;  // the text being written, whole

signals:
  void writingChanged(bool writing);

private:
  void begin(Where where);
  void writePiece();
  void end();

  QPlainTextEdit& field_;
  QString text_;        // the text being written,
  std::string latin1_;  // or this one
  qsizetype total_ = 0;
  qsizetype written_ = 0;
  qsizetype pieceLength_ = 0;  // grows or shrinks to the length that fits kPieceTime
  Where where_ = Where::selection;
  QTextCursor cursor_;
  bool wasReadOnly_ = false;
  QTimer timer_;
};

// Reads the letters A..Z of a field's text, as lettersOf takes them. The field
// is read-only while it reads.
class LetterReading : public QObject {
  Q_OBJECT

public:
  explicit LetterReading(QPlainTextEdit& field);

  // Calls `done` with the letters once all are read: at once for a short text.
  void start(std::function<void(std::string letters)> done);
  void cancel();
  bool reading() const { return timer_.isActive(); }

private:
  void readPiece();
  void end();

  QPlainTextEdit& field_;
  std::function<void(std::string)> done_;
  QTextBlock block_;  // the next block to read
  zw::LetterReader reader_;
  std::string letters_;
  bool wasReadOnly_ = false;
  QTimer timer_;
};
