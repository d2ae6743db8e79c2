// Which errors put up a box: once per chain of handlers for a broken shift
// code, never again from a system paint for a text already reported.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/error_policy.h"

namespace {

bool reports(const std::optional<ErrorPolicy::Report>& report, const char* userText) {
  return report && report->userText == QString::fromUtf8(userText) && report->messageFormat.contains("%1");
}

}  // namespace

TEST(ErrorPolicy, OneBoxPerChainForTheSameBrokenCode) {
  ErrorPolicy policy;
  EXPECT_TRUE(reports(policy.handlerFailed(zw::ConversionError("3x")), "3x"));
  EXPECT_FALSE(policy.handlerFailed(zw::ConversionError("3x")));  // a nested or waiting handler, same chain
  EXPECT_TRUE(reports(policy.handlerFailed(zw::ConversionError("4x")), "4x"));  // another text is news
  policy.chainEnded();
  EXPECT_TRUE(reports(policy.handlerFailed(zw::ConversionError("4x")), "4x"));  // a new click, a new chain
}

TEST(ErrorPolicy, SystemPaintsStayQuietAboutAReportedText) {
  ErrorPolicy policy;
  EXPECT_TRUE(reports(policy.handlerFailed(zw::ConversionError("3x")), "3x"));
  policy.chainEnded();
  EXPECT_FALSE(policy.paintFailed(zw::ConversionError("3x"), false));  // closing the box repaints
  EXPECT_TRUE(reports(policy.paintFailed(zw::ConversionError("5x"), false), "5x"));
  EXPECT_FALSE(policy.paintFailed(zw::ConversionError("5x"), false));
  policy.frameComposed();  // the user mended the code, then broke it the same way again
  EXPECT_TRUE(reports(policy.paintFailed(zw::ConversionError("5x"), false), "5x"));
}

TEST(ErrorPolicy, NoBoxFromAPaintWhileOneIsOpen) {
  ErrorPolicy policy;
  EXPECT_FALSE(policy.paintFailed(zw::ConversionError("7x"), true));
  EXPECT_TRUE(reports(policy.paintFailed(zw::ConversionError("7x"), false), "7x"));
}

TEST(ErrorPolicy, OtherErrorsAreShownWithTheirOwnMessage) {
  ErrorPolicy policy;
  const auto report = policy.handlerFailed(std::runtime_error("out of something"));
  ASSERT_TRUE(report);
  EXPECT_EQ(report->messageFormat, "out of something");
  EXPECT_FALSE(report->userText);
}
