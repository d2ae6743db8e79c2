#include "app/text_pieces.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <algorithm>
#include <cstdint>

namespace {

constexpr qsizetype kFirstPiece = 16 * 1024;
constexpr qsizetype kLeastPiece = 1024;

}  // namespace

// --- Writing --------------------------------------------------------------------------------------

PieceWriter::PieceWriter(QPlainTextEdit& field) : field_(field) {
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &PieceWriter::writePiece);
}

void PieceWriter::write(QString text, Where where) {
  cancel();
  if (text.size() <= kAtOnce) {
    if (where == Where::wholeText) {
      field_.setPlainText(text);
    } else {
      field_.insertPlainText(text);
    }
    return;
  }
  total_ = text.size();
  text_ = std::move(text);
  begin(where);
}

void PieceWriter::write(std::string latin1, Where where) {
  if (static_cast<qsizetype>(latin1.size()) <= kAtOnce) return write(QString::fromLatin1(latin1), where);
  cancel();
  total_ = static_cast<qsizetype>(latin1.size());
  latin1_ = std::move(latin1);
  begin(where);
}

QString PieceWriter::text() const { return latin1_.empty() ? text_ : QString::fromLatin1(latin1_); }

void PieceWriter::begin(Where where) {
  written_ = 0;
  pieceLength_ = kFirstPiece;
  where_ = where;
  cursor_ = field_.textCursor();
  if (where == Where::wholeText) {
    cursor_.select(QTextCursor::Document);
    // The field shows the text from its start while it grows below.
    QTextCursor top(field_.document());
    top.setKeepPositionOnInsert(true);
    field_.setTextCursor(top);
  }
  wasReadOnly_ = field_.isReadOnly();
  field_.setReadOnly(true);
  emit writingChanged(true);
  writePiece();
  if (writing()) timer_.start();
}

// The first piece begins an edit, in place of what it replaces; every later
// one joins it, so that Ctrl+Z takes the whole text back.
void PieceWriter::writePiece() {
  QElapsedTimer took;
  took.start();
  const qsizetype length = std::min(pieceLength_, total_ - written_);
  if (written_ == 0) {
    cursor_.beginEditBlock();
    cursor_.removeSelectedText();
  } else {
    cursor_.joinPreviousEditBlock();
  }
  cursor_.insertText(latin1_.empty() ? text_.mid(written_, length)
                                     : QString::fromLatin1(latin1_.data() + written_, length));
  cursor_.endEditBlock();
  written_ += length;
  // The next piece as long as this one's pace fits in the time, but at most
  // twice or half as long: a piece the machine paused in the middle of says
  // little about the next.
  const qint64 ns = std::max<qint64>(took.nsecsElapsed(), 1);
  const qint64 budget = std::chrono::nanoseconds(kPieceTime).count();
  const auto paced = static_cast<qsizetype>(static_cast<double>(length) * budget / ns);
  pieceLength_ = std::max(kLeastPiece, std::clamp(paced, length / 2, length * 2));
  if (written_ == total_) end();
}

void PieceWriter::cancel() {
  if (writing()) end();
}

// A paste leaves the cursor after what it pasted; a whole text is shown from its start.
void PieceWriter::end() {
  timer_.stop();
  field_.setReadOnly(wasReadOnly_);
  field_.setTextCursor(where_ == Where::selection ? cursor_ : QTextCursor(field_.document()));
  text_.clear();
  latin1_.clear();
  latin1_.shrink_to_fit();
  total_ = 0;
  emit writingChanged(false);
}

// --- Reading -------------------------------------------------------------------------------------

LetterReading::LetterReading(QPlainTextEdit& field) : field_(field) {
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &LetterReading::readPiece);
}

void LetterReading::start(std::function<void(std::string)> done) {
  cancel();
  done_ = std::move(done);
  block_ = field_.document()->begin();
  reader_.reset();
  letters_.clear();
  letters_.reserve(static_cast<std::size_t>(field_.document()->characterCount()));  // no more letters than characters
  if (field_.document()->characterCount() <= kAtOnce) {
    while (block_.isValid()) readPiece();
    return;
  }
  wasReadOnly_ = field_.isReadOnly();
  field_.setReadOnly(true);
  timer_.start();
}

// Block by block, as toPlainText joins them, until the piece's time is up.
void LetterReading::readPiece() {
  QElapsedTimer took;
  took.start();
  while (block_.isValid() && took.nsecsElapsed() < std::chrono::nanoseconds(kPieceTime).count()) {
    const QByteArray text = block_.text().toUtf8();
    for (const std::uint8_t letter : reader_.read(std::string_view(text.constData(), text.size()))) {
      letters_.push_back(static_cast<char>('A' + letter));
    }
    block_ = block_.next();
    if (block_.isValid()) reader_.read("\n");
  }
  if (!block_.isValid()) end();
}

void LetterReading::cancel() {
  if (!reading()) return;
  timer_.stop();
  field_.setReadOnly(wasReadOnly_);
}

void LetterReading::end() {
  if (reading()) {
    timer_.stop();
    field_.setReadOnly(wasReadOnly_);
  }
  auto done = std::move(done_);
  done_ = nullptr;
  done(std::move(letters_));
}
