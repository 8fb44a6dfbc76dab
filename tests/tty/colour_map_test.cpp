#include "tty/colour_map.h"

#include <gtest/gtest.h>

namespace munvelak {
namespace {

struct Case {
  std::uint8_t foreground = 0;
  std::uint8_t background = 0;
  Rendition sixteen;
  Rendition eight;
  Rendition none;
};

// {text colour, background, bold, reverse}; -1 is the terminal's own colour.
constexpr Rendition R(int foreground, int background, bool bold = false, bool reverse = false) {
  return Rendition{static_cast<std::int8_t>(foreground), static_cast<std::int8_t>(background), bold,
                   reverse};
}

// The colours the pages use, and each PC colour once: the PC order (blue
// first) becomes the terminal's (red first); bright text is the terminal's
// bright colour, or bold on eight colours and without colours; without
// colours any background but black is reverse video.
const Case kCases[] = {
    {kLightGrey, kBlack, R(7, 0), R(7, 0), R(-1, -1)},
    {kWhite, kBlack, R(15, 0), R(7, 0, true), R(-1, -1, true)},
    {kWhite, kMagenta, R(15, 5), R(7, 5, true), R(-1, -1, true, true)},
    {kYellow, kMagenta, R(11, 5), R(3, 5, true), R(-1, -1, true, true)},
    {kYellow, kRed, R(11, 1), R(3, 1, true), R(-1, -1, true, true)},
    {kBlack, kGreen, R(0, 2), R(0, 2), R(-1, -1, false, true)},
    {kBlue, kCyan, R(4, 6), R(4, 6), R(-1, -1, false, true)},
    {kBrown, kLightGrey, R(3, 7), R(3, 7), R(-1, -1, false, true)},
    {kDarkGrey, kBrown, R(8, 3), R(0, 3, true), R(-1, -1, true, true)},
    {kLightBlue, kBlue, R(12, 4), R(4, 4, true), R(-1, -1, true, true)},
    {kLightGreen, kBlack, R(10, 0), R(2, 0, true), R(-1, -1, true)},
    {kLightCyan, kBlack, R(14, 0), R(6, 0, true), R(-1, -1, true)},
    {kLightRed, kBlack, R(9, 0), R(1, 0, true), R(-1, -1, true)},
    {kLightMagenta, kBlack, R(13, 0), R(5, 0, true), R(-1, -1, true)},
    {kCyan, kBlack, R(6, 0), R(6, 0), R(-1, -1)},
    {kRed, kBlack, R(1, 0), R(1, 0), R(-1, -1)},
    {kMagenta, kBlack, R(5, 0), R(5, 0), R(-1, -1)},
    {kGreen, kBlack, R(2, 0), R(2, 0), R(-1, -1)},
};

TEST(ColourMap, EveryPcColourAtEveryDepth) {
  for (const Case& c : kCases) {
    const std::uint8_t attribute = MakeAttribute(c.foreground, c.background);
    SCOPED_TRACE(::testing::Message()
                 << "text " << int{c.foreground} << " on " << int{c.background});
    EXPECT_EQ(RenditionFor(attribute, ColourDepth::kSixteen), c.sixteen);
    EXPECT_EQ(RenditionFor(attribute, ColourDepth::kEight), c.eight);
    EXPECT_EQ(RenditionFor(attribute, ColourDepth::kNone), c.none);
  }
}

TEST(ColourMap, DepthFromTheTerminfoEntry) {
  struct DepthCase {
    int colours = 0;
    bool ansi = false;
    ColourDepth depth = ColourDepth::kNone;
  };
  const DepthCase cases[] = {
      {256, true, ColourDepth::kSixteen}, {16, true, ColourDepth::kSixteen},
      {8, true, ColourDepth::kEight},     {88, false, ColourDepth::kNone},
      {0, false, ColourDepth::kNone},     {2, true, ColourDepth::kNone},
  };
  for (const DepthCase& c : cases) {
    EXPECT_EQ(DepthFor(c.colours, c.ansi), c.depth) << c.colours << " colours";
  }
}

}  // namespace
}  // namespace munvelak
