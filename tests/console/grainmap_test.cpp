// Grain maps: each writer's record against its format list and literal bytes,
// the two .ang headers, the reader's edge cases, and the synthetic bicrystal
// on its full grid into a counting sink.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "console/calcbox_fem_maps.h"
#include "console/calcbox_grainmap.h"
#include "core/format.h"

namespace {

using calcbox::grainmap::Layout;
namespace gm = calcbox::grainmap;

// The record as the format engine writes the writer's format list, integer
// fields given the integer part of their value.
std::string engine_record(Layout layout, const std::vector<double>& v) {
  // The expected text comes from the list itself, so the hand-written writer and its declared
  // format cannot drift apart unnoticed.
  const std::string list(gm::format_list(layout));
  std::vector<rt::Item> items;
  // The F fields are the ones whose descriptor in the list starts with F.
  std::vector<bool> real;
  // An entry begins after "(" or ",", hence the look back to p - 1 and the start at 1. real[k] is
  // paired with value k, so this holds only while the list has one entry per value; a repeat count
  // or a separate spacing entry would shift the pairs.
  for (std::size_t p = 1; p < list.size(); ++p)
    if (list[p - 1] == '(' || list[p - 1] == ',') real.push_back(list[p] == 'F');
  for (std::size_t k = 0; k < v.size(); ++k) {
    // An integer field takes an int item, cut toward zero: 12.7 becomes 12 and -3.9 becomes -3.
    // The test rows must stay within int range, which 1e9 does.
    if (real[k])
      items.emplace_back(v[k]);
    else
      items.emplace_back(static_cast<int>(std::trunc(v[k])));
  }
  return rt::format(list, items);
}

TEST(GrainMapLayouts, EveryWriterRecordIsItsFormatList) {
  // The rows aim at the edges of the fields: a negative value that rounds to zero at five
  // decimals, 0.000049 and 0.00005 around half of the fourth decimal, and values too wide for
  // their column. 12345.678 with five decimals needs 11 characters where the Bicrystal column has
  // 10.
  const std::vector<std::vector<double>> rows = {
      {0.5, 1.0, 1.5707963, 4.0, 8.0, 1, 1, 1, 2, 1, 1},
      {-0.00001, 3.14159, 6.2831853, -3.9, 3.9, 1, 1, 1, 12.7, 1, 2},
      {-0.5, 0.000049, 0.00005, 40000.0, 7999.99, 1, 1, 1, 123456, 1, 1},
      {12345.678, -99.99999, 0.123456789, 1e7, -1e7, 1, 1, 1, 1e9, 1, 123456789},
  };
  for (Layout layout : {Layout::Bicrystal, Layout::NoTwin, Layout::Misorientation, Layout::SecondPhase,
                        Layout::AspectRatio}) {
    // Rows hold eleven values; the two nine-column layouts leave out the last two. append_record
    // gets a bare pointer without a length, so v must hold as many values as the layout has
    // columns.
    const std::size_t width = layout == Layout::Bicrystal || layout == Layout::NoTwin ? 9 : 11;
    for (const auto& row : rows) {
      const std::vector<double> v(row.begin(), row.begin() + static_cast<long>(width));
      std::string rec;
      gm::append_record(rec, layout, v.data());
      EXPECT_EQ(rec, engine_record(layout, v)) << gm::format_list(layout) << " " << v[0];
    }
  }
}

TEST(GrainMapLayouts, RecordsAndHeadersByteForByte) {
  struct Case {
    Layout layout;
    std::vector<double> v;
    std::string record;
  };
  // The same kind of value prints differently by layout: X is cut to an integer in Bicrystal (-3.9
  // gives -3) but keeps five decimals in NoTwin and two in AspectRatio. In SecondPhase the GrainID
  // column is five wide, so 123456 fills it with asterisks and the record keeps its length.
  const std::vector<Case> cases = {
      {Layout::Bicrystal, {0.5, 1.0, 1.5, -3.9, 8.0, 1, 1, 1, 2},
       "   0.50000   1.00000   1.50000      -3       8 1 1 1        2\n"},
      {Layout::NoTwin, {0.5, 1.0, 1.5, 2.25, 8.0, 10.5, 0.25, 0.75, 12.7},
       "   0.50000   1.00000   1.50000      2.25000      8.00000        10.50    0.25    0.75       12\n"},
      {Layout::Misorientation, {0.123456, 1.0, 1.5, 4.7, 8.0, 1, 1, 1, 12.0, 1, 1},
       "  0.1235  1.0000  1.5000      4      8 1 1 1       12    1    1\n"},
      {Layout::SecondPhase, {0.1, 0.2, 0.3, 4.0, 8.0, 1, 1, 1, 123456, 1, 2},
       "  0.1000  0.2000  0.3000      4      8 1 1 1*****    1        2\n"},
      {Layout::AspectRatio, {0.1, 0.2, 0.3, 8.0, 4.5, 1, 1, 1, 7, 1, 1},
       "  0.1000  0.2000  0.3000      8.00      4.50 1 1 1        7    1    1\n"},
  };
  for (const Case& c : cases) {
    std::string rec;
    gm::append_record(rec, c.layout, c.v.data());
    EXPECT_EQ(rec, c.record);
  }
  // The titles are compared with their leading and trailing blanks, which differ between the
  // layouts.
  EXPECT_EQ(gm::header(Layout::Bicrystal), "   Phi1  Phi   Phi2  X     Y     IQ    CI    fit   GrainID ");
  EXPECT_EQ(gm::header(Layout::NoTwin), " Phi1  Phi   Phi2  X     Y     IQ    CI    fit   GrainID   ");
  for (Layout l : {Layout::Misorientation, Layout::SecondPhase, Layout::AspectRatio})
    EXPECT_EQ(gm::header(l), " Phi1   Phi   Phi2  X     Y     IQ    CI    fit   GrainID     edge ");
}

TEST(GrainMapLayouts, AngHeadersAreFixedText) {
  const auto one = kolva_test::split_lines(gm::ang_header_one_phase());
  const auto two = kolva_test::split_lines(gm::ang_header_two_phase());
  ASSERT_EQ(one.size(), 34u);
  ASSERT_EQ(two.size(), 48u);
  EXPECT_EQ(one[0], "# TEM_PIXperUM          1.000000");
  EXPECT_EQ(one[1], "# x-star                240.000000");
  EXPECT_EQ(one[4], "# WorkingDistance       20.000000");
  EXPECT_EQ(one[6], "# Phase 1");
  EXPECT_EQ(one[7], "# MaterialName    Copper");
  EXPECT_EQ(one[9], "# Info   ");
  EXPECT_EQ(one[10], "# Symmetry              43");
  EXPECT_EQ(one[11], "# LatticeConstants      3.614 3.614 3.614  90.000  90.000  90.000");
  EXPECT_EQ(one[13], "# ElasticConstants      0.000000 0.000000 0.000000 0.000000 0.000000 0.000000");
  EXPECT_EQ(one[19], "# Categories1 1 1 1 1 ");
  EXPECT_EQ(one[20], "#");
  EXPECT_EQ(one[21], "# GRID: SqrGrid");
  EXPECT_EQ(one[22], "# XSTEP: 0.588000");
  EXPECT_EQ(one[23], "# YSTEP: 1.635500");
  EXPECT_EQ(one[25], "# NCOLS_EVEN: 340");
  EXPECT_EQ(one[28], "# OPERATOR:    ");
  EXPECT_EQ(one[30], "# SAMPLEID:      ");
  EXPECT_EQ(one[32], "# SCANID:  ");
  EXPECT_EQ(one[33], "#     ");
  EXPECT_EQ(two[6], "# Phase 2");
  EXPECT_EQ(two[7], "# MaterialName    PHASE2");
  EXPECT_EQ(two[20], "# Phase 1");  // directly after the first block
  EXPECT_EQ(two[21], "# MaterialName    PHASE1");
  EXPECT_EQ(std::vector<std::string>(two.begin() + 34, two.end()),
            std::vector<std::string>(one.begin() + 20, one.end()));
}

TEST(GrainMapReader, EdgeCases) {
  gm::Map m;
  std::string msg;
  // A header of numbers is skipped; a twelfth value is ignored; 12.7 is grain
  // 12; blank lines are passed over; a short line continues on the next one.
  const std::string text =
      "1 2 3 4 5 6 7 8 9 10 11\n"
      "0.1 0.2 0.3 4 8 1 1 1 12.7 1 1 99\n"
      "\n"
      "0.4,0.5,0.6 -3.9 8 1 1 1\n"
      "5.0 1 2\n"
      "0.7 0.8 0.9 1 2 1 1 1 1.0D0 1 1\n";
  // Point 2 takes eight values from its first line and three from the next, so its columns 9 to 11
  // are 5, 1 and 2. Commas separate like blanks, and 1.0D0 is read as 1.
  ASSERT_TRUE(gm::read_points(text, 3, 11, m, msg, "map.txt")) << msg;
  EXPECT_EQ(m.n, 3);
  EXPECT_EQ(m.grain(1), 12);
  EXPECT_EQ(m.at(2, 4), -3.9);
  EXPECT_EQ(m.grain(2), 5);
  EXPECT_EQ(m.at(2, 11), 2.0);
  EXPECT_EQ(m.at(3, 9), 1.0);
  // An eleven-column map read with nine values keeps columns 1 to 9.
  ASSERT_TRUE(gm::read_points("h\n1 2 3 4 5 6 7 8 9 10 11\n", 1, 9, m, msg, "map.txt"));
  // The stored width follows the count asked for, not the file: nine values are kept and the
  // trailing 10 and 11 are dropped.
  EXPECT_EQ(m.v, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

  struct Bad {
    std::string text;
    long n;
    std::string says;
  };
  // Line numbers in the messages count from 1 with the header included. The header is required
  // even when no points are asked for, and "nan" is refused although common C number parsers
  // accept it.
  const std::vector<Bad> bad = {
      {"", 0, "?? map.txt: no header line"},
      {"h\n1 2 3 4 5 6 7 8 9 1 1\n", 2, "?? map.txt, line 2: the file ends at point 1 of 2"},
      {"h\n1 2 3 4 5 6 7 8 9 1 1\n1 2 x 4 5 6 7 8 9 1 1\n", 2, "?? map.txt, line 3: \"x\" is not a number"},
      {"h\n1 2 3 4 5 6 7 8 nan 1 1\n", 1, "?? map.txt, line 2: \"nan\" is not a number"},
  };
  for (const Bad& b : bad) {
    EXPECT_FALSE(gm::read_points(b.text, b.n, 11, m, msg, "map.txt"));
    EXPECT_TRUE(msg.starts_with(b.says)) << msg;
  }
  kolva_test::TempTree tree;
  tree.write("short.txt", "h\n1 2 3\n");
  // The names are relative, so these reads count on the tree being the working directory. No point
  // count is passed here; a line with three of eleven values must still be refused.
  EXPECT_FALSE(gm::read_file("short.txt", 11, m, msg));
  EXPECT_TRUE(msg.starts_with("?? short.txt, line 2:")) << msg;
  tree.write("empty.txt", "");
  EXPECT_FALSE(gm::read_file("empty.txt", 11, m, msg));
  EXPECT_NE(msg.find("empty.txt"), std::string::npos);
}

TEST(Bicrystal, BoundaryPointsBelongToTheUpperSide) {
  struct Case {
    int icase;
    double alpha, t, x, y;
    int grain;
  };
  // In case 2 the middle grain is a band of the given thickness about Y = 4000: 400 gives 3800 to
  // 4200, both edges going to the grain above them. At 90 degrees the rounded pi leaves a steep
  // but finite slope, so X = 20000 still splits at Y = 4000, while 4 um to either side the whole
  // height is one grain. Case 3 gives 0.
  const std::vector<Case> cases = {
      {1, 0, 0, 0, 4000, 1},       {1, 0, 0, 40000, 3996, 2},   {2, 0, 400, 100, 4200, 1},
      {2, 0, 400, 100, 4196, 2},   {2, 0, 400, 100, 3800, 2},   {2, 0, 400, 100, 3796, 3},
      {1, 45, 0, 24000, 7996, 2},  {1, 45, 0, 24000, 8000, 1},  {1, 90, 0, 20000, 0, 2},
      {1, 90, 0, 20000, 8000, 1},  {1, 90, 0, 20004, 8000, 2},  {1, 90, 0, 19996, 0, 1},
      {3, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    calcbox::Bicrystal b;
    b.icase = c.icase;
    b.alpha = c.alpha;
    b.thickness = c.t;
    EXPECT_EQ(calcbox::bicrystal_grain(b, c.x, c.y), c.grain) << c.icase << " " << c.alpha << " " << c.x << " " << c.y;
  }
  // 45 degrees with pi as 3.14159: the slope is 0.9999987, so at X = 24000
  // the boundary lies 0.005 um below Y = 8000.
  EXPECT_NEAR(std::tan(45 * 3.14159 / 180), 0.9999987, 1e-7);
}

TEST(Bicrystal, FullGridIntoACountingSink) {
  calcbox::Bicrystal b;
  b.icase = 2;
  b.alpha = 0;
  b.thickness = 400;
  b.e1[0] = 90;
  b.e2[1] = 45;
  const std::string head = gm::header(Layout::Bicrystal) + "\n";
  long lines = 0, bytes = 0;
  // 62 is three angles of 10, X and Y of 8 each, three flags of 2, a GrainID of 9 and the newline.
  const long len = 62;  // every point line has the same length
  // Sampled points: (i, j) and the GrainID they must carry.
  const std::vector<std::array<int, 3>> samples = {
      {0, 0, 3}, {10000, 949, 3}, {5, 950, 2}, {7, 1049, 2}, {9, 1050, 1}, {10000, 2000, 1}};
  std::vector<std::string> seen(samples.size());
  auto sink = [&](std::string& s) {
    // memchr, not std::count: the tests are built unoptimised, and the sink
    // sees 1.2 GB.
    for (const char *p = s.data(), *end = p + s.size();
         (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr; ++p)
      ++lines;
    for (std::size_t k = 0; k < samples.size(); ++k) {
      // Points run along X first, 10001 to a row, so point (i, j) starts at the header length plus
      // 62 * (j * 10001 + i).
      const long off = static_cast<long>(head.size()) + len * (samples[k][1] * 10001L + samples[k][0]);
      // bytes still holds the offset where this piece begins, so it may grow only after the
      // samples and the header check. A sampled line has to lie whole within one piece; a sample
      // never met stays empty and fails the comparison below.
      if (off >= bytes && off < bytes + static_cast<long>(s.size()))
        seen[k] = s.substr(static_cast<std::size_t>(off - bytes), static_cast<std::size_t>(len));
    }
    if (bytes == 0) {
      EXPECT_TRUE(s.starts_with(head));
    }
    bytes += static_cast<long>(s.size());
    return true;
  };
  ASSERT_TRUE(calcbox::write_bicrystal(b, sink));
  // 10001 * 2001 = 20012001 points, plus the header line.
  EXPECT_EQ(lines, 20012002);
  EXPECT_EQ(bytes, static_cast<long>(head.size()) + len * 20012001L);
  // The rounded pi matters: 90 degrees becomes 1.570795, half way between two five-decimal values,
  // so another pi could change the last printed digit.
  const double r = 3.14159 / 180;
  for (std::size_t k = 0; k < samples.size(); ++k) {
    const int g = samples[k][2];
    // Grains 1 and 3 share the orientation e1; only the band between them has e2. The two differ
    // in b, so a swap would show.
    const double* e = g == 2 ? b.e2 : b.e1;
    const double v[9] = {e[0] * r, e[1] * r, e[2] * r, 4.0 * samples[k][0], 4.0 * samples[k][1], 1, 1, 1,
                         static_cast<double>(g)};
    std::string rec;
    gm::append_record(rec, Layout::Bicrystal, v);
    EXPECT_EQ(seen[k], rec) << k;
  }
  // Another case number: the header only.
  b.icase = 5;
  lines = 0;
  bytes = 0;
  std::string all;
  ASSERT_TRUE(calcbox::write_bicrystal(b, [&](std::string& s) {
    all += s;
    return true;
  }));
  EXPECT_EQ(all, head);
}

}  // namespace
