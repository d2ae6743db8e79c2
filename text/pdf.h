// A laid-out page (model/strips.h) as a PDF file of one page: the strips'
// texts in the standard Courier fonts every PDF reader has (so nothing is
// embedded and the file stays small and plain ASCII), the lines as strokes.
// Writing it anywhere is left to the caller.
#pragma once

#include <string>

#include "model/strips.h"

namespace zw {

std::string pagePdf(const StripsPage& page);

}  // namespace zw
