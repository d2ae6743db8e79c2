// Laid-out pages (model/strips.h) as a PDF file: the strips'
// texts in the standard Courier fonts every PDF reader has (so nothing is
// embedded and the file stays small and plain ASCII), the lines as strokes.
// Writing it anywhere is left to the caller.
#pragma once

#include <string>
#include <vector>

#include "model/strips.h"

namespace zw {

std::string pagePdf(const StripsPage& page);

// The pages in turn; for one page the file pagePdf writes.
std::string pagesPdf(const std::vector<StripsPage>& pages);

}  // namespace zw
