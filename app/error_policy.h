// Which errors put up the error box, and when. A broken shift code fails
// every handler that draws a frame: the nested ones, the ones waiting their
// turn, and the paints the system asks for. The user hears of it once per
// chain of handlers (from the outermost one's start until it returns), and a
// system paint brings no box back for a text already reported. Showing the
// box, one at a time, is left to the window.
#pragma once

#include <QString>
#include <exception>
#include <optional>

#include "model/integer.h"

class ErrorPolicy {
public:
  // What the box says: the message with %1 where the user's text belongs,
  // or the whole message when there is no user text.
  struct Report {
    QString messageFormat;
    std::optional<QString> userText;
  };

  // A handler ended with `error`: the box to show, if any.
  std::optional<Report> handlerFailed(const std::exception& error);

  // A paint the system asked for failed on a broken shift code; `boxOpen`
  // when a box is up already. The box to show once the paint is over.
  std::optional<Report> paintFailed(const zw::ConversionError& error, bool boxOpen);

  // A frame was composed: the shift code reads again, so a later failure on
  // the same text is news again.
  void frameComposed() { silencedText_.clear(); }

  // The outermost handler has returned; the next chain starts afresh.
  void chainEnded() { reportedInChain_.reset(); }

private:
  QString silencedText_;                    // reported already; system paints stay quiet about it
  std::optional<QString> reportedInChain_;  // reported since the outermost running handler began
};
