// The picture's labels as the German window draws them, for tests and
// benchmarks that compose frames without a window.
#pragma once

#include "view/frame.h"

namespace zw::test {

inline const FrameLabels kGermanLabels{QStringLiteral("Eingang"), QStringLiteral("Ausgang")};

}  // namespace zw::test
