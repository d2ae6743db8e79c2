// The program's icon: a small stellated dodecahedron in perspective, its
// faces flat-shaded in orange and brown, on a transparent ground. Drawn at
// each size with supersampling, so small icons stay sharp instead of blurred.
#pragma once

#include <QImage>

namespace zw::tools {

// A square picture of `side` pixels, Format_ARGB32 (not premultiplied).
QImage star(int side);

}  // namespace zw::tools
