// Rendering into a draw widget (headless): axis systems, curves, symbols,
// bars, the colour bar, texts and pictures, checked on the pixels of the
// image; the pixel-to-axis conversion; degenerate input.
#include "kit/kit.h"
#include "kit/kit_test_control.h"
#include "kit/plot_model.h"
#include "kit/plot_session.h"

#include "common/test_tree.h"
#include "common/time_bound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

using kit::test::Pixel;

class KitPlot : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::use_headless(true);
    kit::test::reset();
    const int form = kit::wgini("FORM");
    kit::swgwin(0, 0, 800, 600);
    kit::swgclr(1, 1, 1, "BACK");
    draw = kit::wgdraw(form);
  }

  // Opens a plot with the axis system of the multi-file graphs.
  void open_axes(double xa, double xe, double ya, double ye, bool log = false) {
    kit::scrmod("REVERS");
    kit::metafl("CONS");
    kit::setxid(draw, "WIDGET");
    kit::disini();
    kit::erase();
    kit::errmod("ALL", "OFF");
    kit::axslen(2200, 1750);
    kit::axspos(500, 1850);
    kit::height(60);
    kit::name("Time, s", "X");
    kit::name("Y", "Y");
    if (log) kit::axsscl("LOG", "XY");
    const int black = kit::intrgb(0, 0, 0), white = kit::intrgb(1, 1, 1);
    kit::axclrs(black, "ALL", "XYZ");
    kit::frame(-7);
    kit::frmclr(black);
    kit::axsbgd(white);
    kit::ticpos("REVERS", "XYZ");
    kit::ticlen(35, 22);
    kit::graf(xa, xe, xa, 0.25 * (xe - xa), ya, ye, ya, 0.25 * (ye - ya));
  }

  Pixel at(double x, double y) {
    return kit::test::pixel(draw, kit::test::pixel_x(draw, x), kit::test::pixel_y(draw, y));
  }

  static bool near(Pixel p, int r, int g, int b, int tol = 40) {
    return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
  }

  // True when some pixel of the box is darker than `level` on every channel.
  bool dark_in(int x0, int y0, int x1, int y1, int level = 100) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const Pixel p = kit::test::pixel(draw, x, y);
        if (p.r < level && p.g < level && p.b < level) return true;
      }
    return false;
  }

  // The whole 800 x 600 picture, one 0xRRGGBB value per pixel, row by row.
  std::vector<std::uint32_t> picture_pixels() const {
    std::vector<std::uint32_t> px;
    for (int py = 0; py < 600; ++py)
      for (int qx = 0; qx < 800; ++qx) {
        const Pixel p = kit::test::pixel(draw, qx, py);
        px.push_back(std::uint32_t{p.r} << 16 | std::uint32_t{p.g} << 8 | p.b);
      }
    return px;
  }

  int draw = 0;
};

TEST_F(KitPlot, LinearAxisFrameCurveAndInverseMapping) {
  open_axes(0, 10, 0, 10);
  const std::vector<double> x = {0, 10}, y = {0, 10};
  kit::setrgb(1, 0, 0);
  kit::thkcrv(12);
  kit::curve(x.data(), y.data(), 2);
  kit::disfin();
  EXPECT_EQ(kit::test::redraw_count(draw), 1);

  // The axis area: page x 500..2700, y 100..1850, scaled into 800 x 600.
  const double s = std::min(800.0 / 2970, 600.0 / 2100);
  const double oy = (600 - 2100 * s) / 2;
  EXPECT_EQ(kit::test::pixel_x(draw, 0), static_cast<int>(std::lround(500 * s)));
  EXPECT_EQ(kit::test::pixel_y(draw, 0), static_cast<int>(std::lround(oy + 1850 * s)));
  EXPECT_EQ(kit::test::pixel_x(draw, 10), static_cast<int>(std::lround(2700 * s)));

  // Frame: dark along the left and bottom edges; inside white; outside the
  // paper white too.
  const int left = kit::test::pixel_x(draw, 0), bottom = kit::test::pixel_y(draw, 0);
  const int mid_y = kit::test::pixel_y(draw, 7.5), mid_x = kit::test::pixel_x(draw, 7.5);
  EXPECT_TRUE(dark_in(left - 1, mid_y, left + 1, mid_y));
  EXPECT_TRUE(dark_in(mid_x, bottom - 1, mid_x, bottom + 1));
  EXPECT_TRUE(near(at(7.5, 2.5), 255, 255, 255, 5));
  EXPECT_TRUE(near(kit::test::pixel(draw, 790, 10), 255, 255, 255, 5));

  // The curve's colour at a known point.
  EXPECT_TRUE(near(at(5, 5), 255, 0, 0));
  EXPECT_TRUE(near(at(2.5, 2.5), 255, 0, 0));

  // Pixel -> axis values, and back.
  for (double v : {0.0, 1.3, 3.7, 9.9}) {
    EXPECT_NEAR(kit::xinvrs(kit::test::pixel_x(draw, v)), v, 0.02) << v;
    EXPECT_NEAR(kit::yinvrs(kit::test::pixel_y(draw, v)), v, 0.03) << v;
  }
  const kolva_test::TempTree tree;
  const std::filesystem::path out = tree.path() / "kit_plot_linear.png";
  EXPECT_TRUE(kit::test::save_png(draw, out));
  EXPECT_GT(std::filesystem::file_size(out), 1000u);
}

TEST_F(KitPlot, LogarithmicAxesTakeExponentsAndMapValues) {
  // X from 10 to 1000 and Y from 1 to 10000, given as exponents.
  open_axes(1, 3, 0, 4, true);
  const std::vector<double> x = {10, 100, 1000}, y = {1, 100, 10000};
  kit::setrgb(0, 0, 1);
  kit::thkcrv(12);
  kit::curve(x.data(), y.data(), 3);
  kit::disfin();
  EXPECT_TRUE(near(at(100, 100), 0, 0, 255));
  EXPECT_TRUE(near(at(31.62, 10), 0, 0, 255));  // half a decade along both axes
  EXPECT_NEAR(kit::xinvrs(kit::test::pixel_x(draw, 100)), 100, 2);
  EXPECT_NEAR(kit::yinvrs(kit::test::pixel_y(draw, 10)), 10, 0.5);
  // The middle of the X axis is the middle decade.
  const int x10 = kit::test::pixel_x(draw, 10), x1000 = kit::test::pixel_x(draw, 1000);
  EXPECT_NEAR(kit::test::pixel_x(draw, 100), (x10 + x1000) / 2.0, 1.0);
}

TEST_F(KitPlot, SymbolsBarsGridAndZeroLines) {
  open_axes(0, 10, -5, 5);
  // A grey dashed grid, then a zero line.
  kit::setrgb(0.4, 0.4, 0.4);
  kit::dashl();
  kit::grid(1, 1);
  kit::solid();
  kit::setrgb(1, 0, 0);
  kit::thkcrv(8);
  kit::xaxgit();
  kit::thkcrv(1);
  // Green filled circles.
  const std::vector<double> px = {2, 8}, py = {3, -3};
  kit::setrgb(0, 0.8, 0);
  kit::incmrk(-1);
  kit::marker(21);
  kit::hsymbl(60);
  kit::curve(px.data(), py.data(), 2);
  // Blue bars from 0 up at x = 4, 5, 6.
  const std::vector<double> bx = {4, 5, 6}, b0 = {0, 0, 0}, b1 = {4, 2, 4};
  kit::setrgb(0, 0, 1);
  kit::bartyp("VERT");
  kit::barwth(0.5);
  kit::chnbar("NONE");
  kit::bars(bx.data(), b0.data(), b1.data(), 3);
  kit::disfin();
  EXPECT_TRUE(near(at(2, 3), 0, 204, 0));
  EXPECT_TRUE(near(at(8, -3), 0, 204, 0));
  EXPECT_TRUE(near(at(4, 2), 0, 0, 255));
  EXPECT_TRUE(near(at(5, 1), 0, 0, 255));
  EXPECT_FALSE(near(at(5, 3), 0, 0, 255));  // the middle bar is only 2 high
  EXPECT_TRUE(near(at(1, 0), 255, 0, 0));   // the zero line
  // A dashed grey grid line at the label x = 2.5: grey and white pixels
  // alternate along it.
  int grey = 0, white = 0;
  const int gx = kit::test::pixel_x(draw, 2.5);
  for (int py = kit::test::pixel_y(draw, 4.5); py < kit::test::pixel_y(draw, 1); ++py) {
    Pixel g = kit::test::pixel(draw, gx, py);
    for (int dx = -1; dx <= 1; ++dx) {
      const Pixel h = kit::test::pixel(draw, gx + dx, py);
      if (h.r < g.r) g = h;
    }
    if (g.r < 200 && std::abs(g.r - g.b) < 10) ++grey;
    if (g.r > 250) ++white;
  }
  EXPECT_GT(grey, 10);
  EXPECT_GT(white, 5);
}

TEST_F(KitPlot, ColourBarAndColouredPoints) {
  kit::scrmod("REVERS");
  kit::setxid(draw, "WIDGET");
  kit::disini();
  kit::erase();
  kit::axslen(2050, 1650);
  kit::axspos(500, 1850);
  kit::name("Z", "Z");
  kit::graf3(0, 10, 0, 2.5, 0, 10, 0, 2.5, 100, 200, 100, 25);
  const std::vector<double> x = {2, 8}, y = {2, 8}, z = {100, 200};
  kit::hsymbl(80);
  kit::curve3(x.data(), y.data(), z.data(), 2);
  kit::disfin();
  // The lowest Z is blue, the highest red.
  const Pixel lo = at(2, 2), hi = at(8, 8);
  EXPECT_GT(lo.b, 200);
  EXPECT_LT(lo.r, 80);
  EXPECT_GT(hi.r, 200);
  EXPECT_LT(hi.b, 80);
  // The bar beside the axis system: red at the top, blue at the bottom.
  const int bar_x = kit::test::pixel_x(draw, 10) + 25;
  const Pixel top = kit::test::pixel(draw, bar_x, kit::test::pixel_y(draw, 9.8));
  const Pixel bottom = kit::test::pixel(draw, bar_x, kit::test::pixel_y(draw, 0.2));
  EXPECT_GT(top.r, 200);
  EXPECT_LT(top.b, 80);
  EXPECT_GT(bottom.b, 200);
  EXPECT_LT(bottom.r, 80);
}

// Long lists of symbols, bars and coloured points are drawn once per pixel
// cell: the picture must equal the one with every point drawn, pixel for
// pixel, including overlapping files, breaks and points outside the axes.
TEST_F(KitPlot, ThinnedLongListsEqualEveryPointDrawn) {
  constexpr int kN = 20000;
  std::vector<std::vector<double>> x(3), y(3), lo(3);
  for (size_t c = 0; c < 3; ++c)
    for (int i = 0; i < kN; ++i) {
      const double t = 12.0 * i / kN - 1;  // also left and right of the axes
      x[c].push_back(t);
      y[c].push_back(4 * std::sin(t * (1 + 0.4 * c)) + 0.3 * std::sin(t * 700) + (i % 997 == 0 ? 9 : 0));
      lo[c].push_back(c == 1 ? -1 : 0.5 * std::cos(t));
    }
  y[0][100] = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void(size_t)> draw_file;
  };
  const Case cases[] = {
      {"filled circles",
       [&](size_t c) { kit::incmrk(-1), kit::marker(21), kit::curve(x[c].data(), y[c].data(), kN); }},
      {"open squares",
       [&](size_t c) { kit::incmrk(-1), kit::marker(0), kit::curve(x[c].data(), y[c].data(), kN); }},
      {"crosses, large",
       [&](size_t c) {
         kit::incmrk(-1), kit::marker(4), kit::hsymbl(90), kit::curve(x[c].data(), y[c].data(), kN);
       }},
      {"vertical bars",
       [&](size_t c) {
         kit::bartyp("VERT"), kit::barwth(0.5), kit::bars(x[c].data(), lo[c].data(), y[c].data(), kN);
       }},
      {"wide vertical bars",
       [&](size_t c) {
         kit::bartyp("VERT"), kit::barwth(-25), kit::bars(x[c].data(), lo[c].data(), y[c].data(), kN);
       }},
      {"horizontal bars",
       [&](size_t c) {
         kit::bartyp("HORI"), kit::barwth(-30), kit::bars(y[c].data(), lo[c].data(), x[c].data(), kN);
       }},
      {"coloured points", [&](size_t c) { kit::curve3(x[c].data(), y[c].data(), y[c].data(), kN); }},
  };
  auto picture = [&](const Case& k) {
    open_axes(0, 10, -5, 5);
    for (size_t c = 0; c < 3; ++c) {
      kit::setrgb(0.3 * static_cast<double>(c), 0.2, 1 - 0.3 * static_cast<double>(c));
      k.draw_file(c);
    }
    kit::disfin();
    return picture_pixels();
  };
  for (const Case& k : cases) {
    kit::test::draw_every_point(false);
    const std::vector<std::uint32_t> thinned = picture(k);
    kit::test::draw_every_point(true);
    const std::vector<std::uint32_t> full = picture(k);
    kit::test::draw_every_point(false);
    const std::vector<std::uint32_t> blank = [&] {
      open_axes(0, 10, -5, 5);
      kit::disfin();
      return picture_pixels();
    }();
    size_t differ = 0, drawn = 0;
    for (size_t i = 0; i < full.size(); ++i) {
      differ += thinned[i] != full[i];
      drawn += full[i] != blank[i];
    }
    EXPECT_EQ(differ, 0u) << k.name;
    EXPECT_GT(drawn, 5000u) << k.name << ": the picture shows too little to compare";
  }
}

// Long lists are worked out on several threads and pictures rendered in
// bands of rows side by side: the pixels must be those of the picture drawn
// in one piece on one thread, whatever the number of bands, with curves
// crossing the band edges at every slope, thick and dashed pens, breaks,
// points off the axes, texts, a grid, short curves and long lists of bars,
// symbols and coloured points over them.
TEST_F(KitPlot, CurvesRenderedInBandsEqualThePictureInOnePiece) {
  constexpr int kN = 30000;
  std::vector<std::vector<double>> x(4), y(4);
  for (size_t c = 0; c < 4; ++c)
    for (int i = 0; i < kN; ++i) {
      const double t = 12.0 * i / kN - 1;
      x[c].push_back(t);
      y[c].push_back(c == 3 ? (i % 977) * 0.012 - 6
                            : 4 * std::sin(t * (1 + 0.7 * c)) + 0.4 * std::sin(t * 500));
    }
  y[1][5000] = std::numeric_limits<double>::quiet_NaN();
  const double sx[3] = {1, 5, 9}, sy[3] = {-4, 4, -1};
  auto picture = [&](int bands) {
    kit::test::render_bands(bands);
    open_axes(0, 10, -5, 5);
    kit::dashl();
    kit::grid(1, 1);
    kit::solid();
    kit::messag("Bands", 900, 1000);
    for (size_t c = 0; c < 4; ++c) {
      kit::setrgb(0.3 * static_cast<double>(c), 0.2, 1 - 0.25 * static_cast<double>(c));
      kit::thkcrv(c == 2 ? 8 : 1);
      if (c == 1) kit::dashl();
      kit::curve(x[c].data(), y[c].data(), kN);
      kit::solid();
    }
    kit::curve(sx, sy, 3);
    kit::setrgb(0.9, 0.5, 0.1);
    kit::bartyp("VERT"), kit::barwth(0.5);
    kit::bars(x[0].data(), y[3].data(), y[0].data(), kN);
    kit::bartyp("HORI"), kit::barwth(-30);
    kit::bars(y[2].data(), y[3].data(), x[2].data(), kN);
    kit::incmrk(-1), kit::marker(21), kit::hsymbl(40);
    kit::setrgb(0.1, 0.7, 0.3);
    kit::curve(x[1].data(), y[0].data(), kN);
    kit::marker(4);
    kit::curve(x[2].data(), y[1].data(), kN);
    kit::incmrk(0);
    kit::curve3(x[3].data(), y[2].data(), y[3].data(), kN);
    kit::disfin();
    return picture_pixels();
  };
  const std::vector<std::uint32_t> whole = picture(1);
  size_t coloured = 0;
  for (std::uint32_t v : whole) coloured += v != 0xFFFFFFu;
  EXPECT_GT(coloured, 50000u);
  for (int bands : {2, 3, 4, 7, 16, 37}) {
    const std::vector<std::uint32_t> banded = picture(bands);
    size_t differ = 0;
    for (size_t i = 0; i < whole.size(); ++i) differ += banded[i] != whole[i];
    EXPECT_EQ(differ, 0u) << bands << " bands";
  }
}

TEST_F(KitPlot, TextsInTheirColourAndGreekAlphabet) {
  kit::setxid(draw, "WIDGET");
  kit::disini();
  kit::erase();
  kit::height(80);
  kit::smxalf("GREEK", "{", "}", 1);
  kit::color("RED");
  kit::messag("SATURATION {m}s", 200, 300);
  kit::disfin();
  // Red ink somewhere in the text's box (page 200..1000 x 300..380).
  const double s = std::min(800.0 / 2970, 600.0 / 2100), oy = (600 - 2100 * s) / 2;
  int red = 0;
  for (int y = static_cast<int>(oy + 300 * s); y <= static_cast<int>(oy + 390 * s); ++y)
    for (int x = static_cast<int>(200 * s); x <= static_cast<int>(1100 * s); ++x)
      if (near(kit::test::pixel(draw, x, y), 255, 0, 0, 60)) ++red;
  EXPECT_GT(red, 20);
}

TEST_F(KitPlot, IncludedPicturesPngAndGif) {
  const auto fx = kolva_test::fixtures();
  kit::setxid(draw, "WIDGET");
  kit::disini();
  kit::erase();
  kit::errmod("ALL", "OFF");
  // The picture box: page units; the 40 x 20 picture is scaled into it.
  kit::filbox(0, 0, 1400, 700);
  kit::incfil((fx / "logo_red_green.png").string());
  kit::filbox(1500, 0, 1400, 700);
  kit::incfil((fx / "picture_blue_yellow.gif").string());
  kit::filbox(0, 1000, 1400, 700);
  kit::incfil((fx / "picture_plain.gif").string());
  kit::incfil("no_such_picture.png");  // draws nothing
  kit::disfin();
  const double s = std::min(800.0 / 2970, 600.0 / 2100), oy = (600 - 2100 * s) / 2;
  auto page = [&](double px, double py) {
    return kit::test::pixel(draw, static_cast<int>(px * s), static_cast<int>(oy + py * s));
  };
  EXPECT_TRUE(near(page(300, 350), 255, 0, 0));     // left half of the PNG: red
  EXPECT_TRUE(near(page(1100, 350), 0, 255, 0));    // right half: green
  EXPECT_TRUE(near(page(1800, 350), 0, 0, 255));    // interlaced GIF: blue
  EXPECT_TRUE(near(page(2600, 350), 255, 255, 0));  // and yellow
  EXPECT_TRUE(near(page(300, 1350), 255, 0, 0));    // plain GIF
  EXPECT_TRUE(near(page(1100, 1350), 0, 255, 0));
  EXPECT_TRUE(near(page(2500, 1800), 255, 255, 255, 5));  // nothing else drawn
}

TEST_F(KitPlot, LogoBoxTooSmallFillsTheWidget) {
  kit::setxid(draw, "WIDGET");
  kit::disini();
  kit::filbox(0, 0, 19, 10);
  kit::incfil((kolva_test::fixtures() / "logo_red_green.png").string());
  kit::disfin();
  EXPECT_TRUE(near(kit::test::pixel(draw, 200, 300), 255, 0, 0));
  EXPECT_TRUE(near(kit::test::pixel(draw, 600, 300), 0, 255, 0));
}

TEST_F(KitPlot, PictureStaysUntilErased) {
  const auto fx = kolva_test::fixtures();
  auto show = [&](const std::string& file) {
    kit::setxid(draw, "WIDGET");
    kit::disini();
    kit::errmod("ALL", "OFF");
    kit::filbox(0, 0, 19, 10);
    kit::incfil(file);
    kit::disfin();
  };
  show((fx / "logo_red_green.png").string());
  EXPECT_TRUE(near(kit::test::pixel(draw, 200, 300), 255, 0, 0));
  show("./lib/no_such_schematic.png");  // missing: the area keeps its picture
  EXPECT_TRUE(near(kit::test::pixel(draw, 200, 300), 255, 0, 0));
  show((fx / "picture_blue_yellow.gif").string());  // drawn over the earlier one
  EXPECT_TRUE(near(kit::test::pixel(draw, 200, 300), 0, 0, 255));
  kit::setxid(draw, "WIDGET");
  kit::disini();
  kit::erase();
  kit::disfin();
  EXPECT_TRUE(near(kit::test::pixel(draw, 200, 300), 255, 255, 255, 5));
}

TEST_F(KitPlot, DamagedPicturesNeverCrash) {
  // Every truncation of the GIF and PNG files, and bytes that are no picture.
  const auto fx = kolva_test::fixtures();
  kolva_test::TempTree tree;
  for (const char* name : {"picture_blue_yellow.gif", "picture_plain.gif", "logo_red_green.png"}) {
    std::ifstream in(fx / name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fixture must really be there and be a picture, or the loop below tests nothing.
    ASSERT_GT(bytes.size(), 30u) << "fixture not read: " << (fx / name);
    kit::setxid(draw, "WIDGET");
    kit::disini();
    kit::erase();
    kit::filbox(0, 0, 2970, 2100);
    kit::incfil((fx / name).string());
    kit::disfin();
    ASSERT_FALSE(near(kit::test::pixel(draw, 400, 300), 255, 255, 255, 5)) << "fixture not drawn: " << name;
    for (size_t cut = 0; cut < bytes.size(); cut += 3) {
      tree.write("cut.bin", bytes.substr(0, cut));
      kit::setxid(draw, "WIDGET");
      kit::disini();
      kit::erase();
      kit::filbox(0, 0, 2970, 2100);
      kit::incfil((tree.path() / "cut.bin").string());
      kit::disfin();
    }
  }
  tree.write("noise.gif", std::string("GIF89a\x10\x00\x10\x00\xF7\x00\x00", 13) + std::string(50, '\xFF'));
  kit::setxid(draw, "WIDGET");
  kit::disini();
  kit::erase();
  kit::incfil((tree.path() / "noise.gif").string());
  kit::disfin();
  EXPECT_EQ(kit::test::image_width(draw), 800);
}

// A GIF of a screen sw x sh with a two-colour table (black, white) and one
// image at (ix, iy) of iw x ih whose LZW data (minimum code size 2) is
// `data`.
std::vector<unsigned char> small_gif(int sw, int sh, int ix, int iy, int iw, int ih,
                                     const std::vector<unsigned char>& data) {
  auto u16 = [](std::vector<unsigned char>& v, int x) {
    v.push_back(static_cast<unsigned char>(x & 0xFF));
    v.push_back(static_cast<unsigned char>(x >> 8));
  };
  std::vector<unsigned char> g = {'G', 'I', 'F', '8', '9', 'a'};
  u16(g, sw);
  u16(g, sh);
  g.insert(g.end(), {0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x2C});
  u16(g, ix);
  u16(g, iy);
  u16(g, iw);
  u16(g, ih);
  g.insert(g.end(), {0x00, 0x02, static_cast<unsigned char>(data.size())});
  g.insert(g.end(), data.begin(), data.end());
  g.insert(g.end(), {0x00, 0x3B});
  return g;
}

TEST(KitGif, DamagedImageDataOrDescriptorStaysInsideThePicture) {
  // Codes of 3 bits: clear (4), 1, then the code being defined (6, "1 1"),
  // end (5): three indices for an image of two pixels.
  const std::vector<unsigned char> kwkwk = {0x8C, 0x0B};
  auto two = kit::detail::decode_gif(small_gif(2, 1, 0, 0, 2, 1, kwkwk));
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->width, 2);
  EXPECT_EQ(two->height, 1);
  ASSERT_EQ(two->argb.size(), 2u);
  EXPECT_EQ(two->argb[0], 0xFFFFFFFFu);
  EXPECT_EQ(two->argb[1], 0xFFFFFFFFu);
  // An image that does not lie within the screen gives no picture (a huge
  // one would reserve gigabytes for its indices).
  struct Case {
    int ix, iy, iw, ih;
  };
  for (const Case c : {Case{0, 0, 65531, 33152}, Case{100, 0, 30, 10}, Case{0, 119, 1, 2}, Case{0, 0, 0, 5}}) {
    SCOPED_TRACE(std::to_string(c.ix) + "," + std::to_string(c.iy) + " " + std::to_string(c.iw) + "x" +
                 std::to_string(c.ih));
    EXPECT_EQ(kit::detail::decode_gif(small_gif(120, 120, c.ix, c.iy, c.iw, c.ih, kwkwk)), nullptr);
  }
  auto inside = kit::detail::decode_gif(small_gif(120, 120, 118, 119, 2, 1, kwkwk));
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->argb[119 * 120 + 118], 0xFFFFFFFFu);
  EXPECT_EQ(inside->argb[119 * 120 + 117], 0u);
}

TEST_F(KitPlot, DegenerateInputNeverCrashes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  kit::disfin();                    // nothing open
  kit::curve(nullptr, nullptr, 5);  // nothing open
  kit::setxid(draw, "WIDGET");
  kit::disini();
  kit::disini();  // reopening an open plot keeps it
  kit::x11fnt("", "STANDARD");
  kit::x11fnt("-no-such-font-at-all", "STANDARD");
  kit::graf(1, 1, 1, 0, nan, inf, 0, 0);           // zero span, not finite, zero steps
  kit::graf(0, 1e-300, 0, 1e-310, 0, 1, 0, 1e-9);  // absurd steps
  const std::vector<double> x = {0, nan, 1, inf, 2, 1e300}, y = {0, 1, nan, 2, -inf, 1};
  kit::curve(x.data(), y.data(), 0);
  kit::curve(x.data(), y.data(), static_cast<int>(x.size()));
  kit::incmrk(-1);
  kit::curve(x.data(), y.data(), static_cast<int>(x.size()));
  kit::bars(x.data(), y.data(), y.data(), static_cast<int>(x.size()));
  kit::curve3(x.data(), y.data(), y.data(), static_cast<int>(x.size()));
  kit::axsscl("LOG", "XY");
  kit::graf(-2, 2, -2, 1, 0, 0, 0, 0);
  const std::vector<double> neg = {-1, 0, 1};
  kit::curve(neg.data(), neg.data(), 3);
  kit::messag("", 0, 0);
  kit::titlin("Title", 1);
  kit::title();
  kit::incfil("");
  kit::disfin();
  kit::disfin();
  EXPECT_EQ(kit::test::image_width(draw), 800);
  // Drawing without a draw widget goes nowhere.
  kit::setxid(0, "WIDGET");
  kit::disini();
  kit::graf(0, 1, 0, 1, 0, 1, 0, 1);
  kit::disfin();
  EXPECT_EQ(kit::xinvrs(10), 0.0);
}

// Columns constant up to rounding, and bounds whose difference overflows:
// the grid, ticks, labels, curves and bars of such an axis system end (under
// a time bound), and the data is drawn where it lies (the middle of a
// widened range, the diagonal of the widest one).
TEST_F(KitPlot, RangesOfAFewUlpsOrBeyondTheLargestDoubleDrawAndEnd) {
  struct Case {
    const char* what;
    std::vector<double> x, y;
    bool log;
  } cases[] = {
      {"0.3 and 0.30000000000000004", {0.3, 0.30000000000000004, 0.3}, {1, 1.0000000000000002, 1}, false},
      {"1e16 and 10000000000000004", {1e16, 10000000000000004, 1e16}, {-1e308, 1e308, -1e308}, false},
      {"1e308 down to -1e308", {1e308, -1e308, 1e308}, {0.3, 0.30000000000000004, 0.3}, false},
      {"exponents 1 to 1e17", {10, 1e3, 10}, {1e2, 1e3, 1e2}, true},
  };
  for (const Case& c : cases) {
    const auto [xlo, xhi] = std::minmax_element(c.x.begin(), c.x.end());
    const auto [ylo, yhi] = std::minmax_element(c.y.begin(), c.y.end());
    const kolva_test::Bounded run = kolva_test::within_seconds(10, [&] {
      if (c.log) open_axes(1, 1e17, 2, 1e16, true);
      else if (c.x.front() > c.x[1]) open_axes(*xhi, *xlo, *ylo, *yhi);
      else open_axes(*xlo, *xhi, *ylo, *yhi);
      const std::vector<double> zero(3, 0.0);
      kit::setrgb(0, 0, 1);
      kit::bars(c.x.data(), zero.data(), c.y.data(), 3);
      kit::setrgb(0.4, 0.4, 0.4);
      kit::dashl();
      kit::grid(1, 1);
      kit::solid();
      kit::setrgb(1, 0, 0);
      kit::incmrk(-1);
      kit::marker(21);
      kit::hsymbl(60);
      kit::curve(c.x.data(), c.y.data(), 3);
      kit::incmrk(0);
      kit::thkcrv(8);
      kit::curve(c.x.data(), c.y.data(), 3);
      kit::disfin();
      if (c.log) return 0;
      // Red where the first point lies, and in the middle of the diagonal.
      const double mx = 0.5 * *xlo + 0.5 * *xhi, my = 0.5 * *ylo + 0.5 * *yhi;
      if (!near(at(c.x[0], c.y[0]), 255, 0, 0, 60)) return 2;
      if (!near(at(mx, my), 255, 0, 0, 60)) return 3;
      return 0;
    });
    EXPECT_TRUE(run.in_time) << c.what << ": the drawing does not end";
    EXPECT_EQ(run.status, 0) << c.what;
  }
}

TEST_F(KitPlot, RubberBandAndPointerReadsFromTheQueue) {
  open_axes(0, 10, 0, 100);
  kit::test::queue_rect_at(2, 20, 6, 70);
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  kit::csrrec(x1, y1, x2, y2);
  EXPECT_NEAR(kit::xinvrs(x1), 2, 0.05);
  EXPECT_NEAR(kit::yinvrs(y1), 20, 0.5);
  EXPECT_NEAR(kit::xinvrs(x2), 6, 0.05);
  EXPECT_NEAR(kit::yinvrs(y2), 70, 0.5);
  // Pointer: two moves without a click, then a click.
  kit::test::queue_cursor_at(1, 10, 0);
  kit::test::queue_cursor_at(5, 50, 0);
  kit::test::queue_cursor(100, 200, 1);
  kit::csrmod("GET", "POS");
  kit::setcsr("CROSS");
  std::vector<int> keys;
  int x = 0, y = 0;
  for (int i = 0; i < 10; ++i) {
    const int key = kit::csrpos(x, y);
    keys.push_back(key);
    if (key != 0) break;
    if (i == 1) {
      EXPECT_NEAR(kit::xinvrs(x), 5, 0.05);
    }
  }
  EXPECT_EQ(keys, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 200);
  // An empty queue answers with a click at the last position.
  EXPECT_NE(kit::csrpos(x, y), 0);
  // Headless, the pointer actions queue their reads; no read ever waits.
  EXPECT_FALSE(kit::test::pointer_wanted(draw));
  EXPECT_TRUE(kit::test::drag(draw, 40, 50, 90, 120));
  EXPECT_TRUE(kit::test::click_at(draw, 70, 80));
  EXPECT_FALSE(kit::test::drag(draw + 100, 1, 1, 2, 2));
  kit::csrrec(x1, y1, x2, y2);
  EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{40, 50, 90, 120}));
  EXPECT_EQ(kit::csrpos(x, y), 1);
  EXPECT_EQ(x, 70);
  EXPECT_EQ(y, 80);
  kit::disfin();
  EXPECT_GE(kit::test::redraw_count(draw), 2);  // shown for the picking, then at disfin
}

}  // namespace

namespace {

// Label digits: -1 rounds to integers, -2 (wide spans of the multi-file fit
// graph) writes the shortest form, as table cells read it; below -2 is -2.
TEST(KitAxisLabels, DigitsMinusTwoWriteTheShortestForm) {
  kit::detail::AxisSettings a;
  struct Case {
    int digits;
    double v;
    const char* text;
  } cases[] = {{-1, 12.5, "13"},       {-2, 12.5, "12.5"}, {-2, 0.1 + 0.2, "0.3"}, {-2, 250.0, "250"},
               {-2, -1e-20, "-1e-20"}, {-9, 3.0, "3"},     {2, 12.5, "12.50"}};
  kit::use_headless(true);
  kit::test::reset();
  for (const Case& c : cases) {
    kit::labdig(c.digits, "X");
    a.digits = kit::detail::session().axis[0].digits;
    EXPECT_EQ(kit::detail::axis_label(a, c.v), c.text) << c.digits << " " << c.v;
  }
}

// Labels of a logarithmic axis whose decades lie beyond the doubles (a range
// widened around 10^308): the decade is written, not a power that overflows.
TEST(KitAxisLabels, DecadesBeyondTheDoublesAreWritten) {
  kit::detail::AxisSettings a;
  a.log = true;
  a.digits = 1;
  EXPECT_EQ(kit::detail::axis_label(a, 400), "1E400");
  EXPECT_EQ(kit::detail::axis_label(a, -400), "1E-400");
  EXPECT_EQ(kit::detail::axis_label(a, 338.5), "3.162E338");
  a.type = "EXP";
  EXPECT_EQ(kit::detail::axis_label(a, 400), "1.0E400");
  EXPECT_EQ(kit::detail::axis_label(a, 2), "1.0E2");
  EXPECT_EQ(kit::detail::axis_label(a, 1e300), "*");
}

// A draw widget with scroll bars shows a picture file larger than itself at
// the file's own size (the picture grows, the widget keeps its place); a
// smaller file and an ordinary draw widget are scaled to fit as before.
TEST_F(KitPlot, ScrolledDrawWidgetShowsALargerPictureAtItsOwnSize) {
  kolva_test::TempTree tree;
  kit::setxid(draw, "WIDGET");
  kit::disini();
  kit::filbox(0, 0, 19, 10);
  kit::incfil((kolva_test::fixtures() / "logo_red_green.png").string());
  kit::disfin();
  const auto big = tree.path() / "big.png";  // 800 x 600: red left half, green right half
  ASSERT_TRUE(kit::test::save_png(draw, big));

  const int form = kit::wgini("FORM");
  kit::swgsiz(200, 150);
  kit::swgtyp("SCROLL", "DRAW");
  const int scrolled = kit::wgdraw(form);
  kit::swgtyp("NOSCROLL", "DRAW");
  const int plain = kit::wgdraw(form);
  EXPECT_TRUE(kit::test::scrolls(scrolled));
  EXPECT_FALSE(kit::test::scrolls(plain));
  EXPECT_FALSE(kit::test::scrolls(draw));

  auto show = [&](int id, const std::string& file) {
    kit::setxid(id, "WIDGET");
    kit::disini();
    kit::erase();
    kit::filbox(0, 0, 1, 1);
    kit::incfil(file);
    kit::disfin();
  };
  show(scrolled, big.string());
  EXPECT_EQ(kit::test::image_width(scrolled), 800);
  EXPECT_EQ(kit::test::image_height(scrolled), 600);
  EXPECT_EQ(kit::test::geometry(scrolled).width, 200);
  EXPECT_TRUE(near(kit::test::pixel(scrolled, 100, 300), 255, 0, 0));
  EXPECT_TRUE(near(kit::test::pixel(scrolled, 700, 300), 0, 255, 0));
  EXPECT_TRUE(near(kit::test::pixel(scrolled, 780, 450), 0, 255, 0));

  show(plain, big.string());
  EXPECT_EQ(kit::test::image_width(plain), 200);
  EXPECT_TRUE(near(kit::test::pixel(plain, 40, 75), 255, 0, 0));

  // A smaller file, or the next plot without one: back to the widget's size.
  show(scrolled, (kolva_test::fixtures() / "logo_red_green.png").string());
  EXPECT_EQ(kit::test::image_width(scrolled), 200);
  EXPECT_EQ(kit::test::image_height(scrolled), 150);
  EXPECT_TRUE(near(kit::test::pixel(scrolled, 60, 75), 255, 0, 0));
}

}  // namespace
