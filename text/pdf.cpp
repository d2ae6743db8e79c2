#include "text/pdf.h"

#include <charconv>
#include <cstdio>
#include <string_view>
#include <vector>

namespace zw {

namespace {

// Courier's glyphs are all 0.6 em wide, so a text is centred without a table of widths.
constexpr double kGlyphWidth = 0.6;

// A length in points, two decimals, whatever the locale.
std::string number(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
  return std::string(text, result.ptr);
}

// A PDF string literal; the page's texts are ASCII, and these three would end or escape it.
std::string literal(std::string_view text) {
  std::string out = "(";
  for (const char c : text) {
    if (c == '(' || c == ')' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out + ")";
}

std::string contents(const StripsPage& page) {
  std::string out;
  // PDF's y runs upwards from the bottom; the page's downwards from the top.
  const auto y = [&](double fromTop) { return number(page.height - fromTop); };
  for (const PageLine& l : page.lines) {
    out += number(l.width) + " w ";
    out += l.kind == PageLine::Kind::guide ? "0.6 G " : "0 G ";
    out += l.kind == PageLine::Kind::fold ? "[4 3] 0 d " : "[] 0 d ";
    out += number(l.x1) + " " + y(l.y1) + " m " + number(l.x2) + " " + y(l.y2) + " l S\n";
  }
  out += "0 g\n";
  for (const PageText& t : page.texts) {
    const double left = t.centreX - kGlyphWidth * t.size * static_cast<double>(t.text.size()) / 2;
    out += "BT /";
    out += t.weight == PageText::Weight::bold ? "F2 " : "F1 ";
    out += number(t.size) + " Tf " + number(left) + " " + y(t.baseline) + " Td " + literal(t.text) + " Tj ET\n";
  }
  return out;
}

}  // namespace

std::string pagePdf(const StripsPage& page) { return pagesPdf({page}); }

std::string pagesPdf(const std::vector<StripsPage>& pages) {
  // Objects 1 to 6 are those of a file of one page; every further page adds
  // its page and its contents after them.
  const auto pageObject = [](std::size_t p) { return p == 0 ? 3 : 5 + 2 * p; };
  const auto contentsObject = [](std::size_t p) { return p == 0 ? 6 : 6 + 2 * p; };
  std::string kids;
  for (std::size_t p = 0; p < pages.size(); ++p) kids += (p > 0 ? " " : "") + std::to_string(pageObject(p)) + " 0 R";
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>",
  };
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const std::string stream = contents(pages[p]);
    const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + number(pages[p].width) + " " +
                             number(pages[p].height) + "] /Resources << /Font << /F1 4 0 R /F2 5 0 R >> >> /Contents " +
                             std::to_string(contentsObject(p)) + " 0 R >>";
    const std::string content = "<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "endstream";
    objects.push_back(page);
    if (p == 0) {
      objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
      objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Courier-Bold /Encoding /WinAnsiEncoding >>");
    }
    objects.push_back(content);
  }
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace zw
