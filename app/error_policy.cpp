#include "app/error_policy.h"

#include "model/integer.h"

namespace {

QString conversionMessage() { return QString::fromStdString(zw::ConversionError::message("%1")); }

}  // namespace

std::optional<ErrorPolicy::Report> ErrorPolicy::handlerFailed(const std::exception& error) {
  const auto* conversion = dynamic_cast<const zw::ConversionError*>(&error);
  if (conversion == nullptr) return Report{QString::fromStdString(error.what()), std::nullopt};
  const QString text = QString::fromStdString(conversion->text());
  silencedText_ = text;
  // Handlers nested in one another, or waiting their turn, all fail on the
  // same broken shift code at their next frame: one box says it. A box for
  // each would keep the user from mending the field through a burst of them.
  if (reportedInChain_ == text) return std::nullopt;
  reportedInChain_ = text;
  return Report{conversionMessage(), text};
}

std::optional<ErrorPolicy::Report> ErrorPolicy::paintFailed(const zw::ConversionError& error, bool boxOpen) {
  const QString text = QString::fromStdString(error.text());
  // Closing a box repaints the window, and that repaint must not bring the
  // same box back.
  if (boxOpen || text == silencedText_) return std::nullopt;
  silencedText_ = text;
  return Report{conversionMessage(), text};
}
