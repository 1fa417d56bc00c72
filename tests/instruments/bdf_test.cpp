// BDF logs: the 80-bit stamp, the calendar procedures, the record search and
// decoding on writer-made files, the table and log lines, and the reading
// menu with its figures under gnuplot.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "core/format.h"
#include "instruments/kavros_bdf.h"
#include "instruments/kavros_bdf_table.h"
#include "instruments/kavros_bdf_writer.h"
#include "instruments/instruments_test_support.h"

namespace {

namespace fs = std::filesystem;
using kavros::BdfBytes;

BdfBytes bytes_of(const std::string& s) { return BdfBytes(reinterpret_cast<const unsigned char*>(s.data()), s.size()); }

using instruments_test::words;

constexpr double kMay1 = 43221;  // 2018-05-01 as a day number (1899-12-30 is day 0)

// The x87 itself (long double on x86-64) is the independent reference.
TEST(BdfStamp, ExtendedRealsDecodeAsTheX87ConvertsThem) {
  auto x87 = [](const unsigned char* p) {
    long double v;
    std::memcpy(&v, p, 10);
    return static_cast<double>(v);
  };
  std::mt19937_64 rng(7);
  unsigned char b[16] = {};
  for (int n = 0; n < 20000; ++n) {
    const std::uint64_t m = rng() | (1ULL << 63);  // normal forms (unnormals are invalid operands)
    // Exponents over the whole range, with extra weight where doubles become
    // denormal or overflow.
    const int ranges[4][2] = {{0, 0x7ffe}, {16383 - 1100, 16383 - 1000}, {16383 + 1000, 16383 + 1030}, {16380, 16400}};
    const auto& r = ranges[n % 4];
    const unsigned exp = static_cast<unsigned>(r[0] + static_cast<int>(rng() % static_cast<unsigned>(r[1] - r[0] + 1)));
    std::memcpy(b, &m, 8);
    const unsigned se = exp | ((rng() & 1) ? 0x8000u : 0u);
    b[8] = static_cast<unsigned char>(se & 0xff);
    b[9] = static_cast<unsigned char>(se >> 8);
    const double want = x87(b), got = kavros::ext80_to_double(b);
    ASSERT_EQ(std::memcmp(&want, &got, sizeof got), 0) << n << " exp " << exp;
  }
  // Special forms: zeros keep their sign, an extended denormal is far below
  // the double range, NaN and infinity.
  const struct {
    std::uint64_t mant;
    unsigned se;
    double want;
  } cases[] = {{0, 0, 0.0},
               {0, 0x8000, -0.0},
               {1ULL << 63, 0x3fff, 1.0},
               {3ULL << 62, 0xbfff, -1.5},
               {1, 0, 0.0},
               {1ULL << 63, 0x7fff, std::numeric_limits<double>::infinity()},
               {3ULL << 62, 0x7fff, std::numeric_limits<double>::quiet_NaN()},
               {1ULL << 62, 0x3fff, std::numeric_limits<double>::quiet_NaN()}};  // unnormal
  for (const auto& c : cases) {
    std::memcpy(b, &c.mant, 8);
    b[8] = static_cast<unsigned char>(c.se & 0xff);
    b[9] = static_cast<unsigned char>(c.se >> 8);
    const double got = kavros::ext80_to_double(b);
    if (std::isnan(c.want)) {
      EXPECT_TRUE(std::isnan(got)) << c.se;
    } else {
      EXPECT_EQ(got, c.want) << c.se;
      EXPECT_EQ(std::signbit(got), std::signbit(c.want)) << c.se;
    }
  }
  for (double v : {0.0, -0.0, 41234.75, -3.5e-310, 1e308, std::numeric_limits<double>::denorm_min()}) {
    kavros::double_to_ext80(v, b);
    EXPECT_EQ(x87(b), v);
    EXPECT_EQ(kavros::ext80_to_double(b), v);
  }
}

TEST(BdfStamp, TimeOfDay) {
  const struct {
    double jd;
    int h, m, s;
  } cases[] = {
      {41234.75, 18, 0, 0},
      {41234 + (10 * 3600 + 5 * 60 + 59.6) / 86400.0, 10, 6, 0},  // 59.6 s rounds to 60: one more minute
      {41234 + (9 * 3600 + 5 * 60 + 7.4) / 86400.0, 9, 5, 7},
      {41234 + (23 * 3600 + 59 * 60 + 59.7) / 86400.0, 23, 60, 0},  // the minute carry is the caller's
  };
  for (const auto& c : cases) {
    int y = -1, mo = -1, d = -1, h = 0, m = 0, s = 0;
    kavros::gregorian(c.jd, y, mo, d, h, m, s);
    EXPECT_EQ(h, c.h) << c.jd;
    EXPECT_EQ(m, c.m) << c.jd;
    EXPECT_EQ(s, c.s) << c.jd;
    EXPECT_EQ(y + mo + d, -3);  // the date arguments are left alone
  }
  EXPECT_EQ(kavros::bdf_datetime("2018-05-01", 9, 5, 7), "2018-05-01-9:5:7");
  EXPECT_EQ(kavros::bdf_datetime("2018-05-01", 13, 60, 0), "2018-05-01-14:0:0");
  EXPECT_EQ(kavros::bdf_datetime("2018-12-31", 23, 60, 0), "2019-01-01-0:0:0");
  EXPECT_EQ(kavros::bdf_datetime("2016-02-28", 24, 0, 0), "2016-02-29-0:0:0");
  EXPECT_EQ(kavros::bdf_datetime("probe", 24, 0, 0), "probe-24:0:0");  // no date to carry into
}

TEST(BdfCalendar, DayNumbersAndDates) {
  const struct {
    int y, m, d, number;
  } known[] = {{1899, 12, 30, 0}, {1900, 1, 1, 2}, {2000, 1, 1, 36526}, {2018, 5, 1, 43221}};
  for (const auto& k : known) {
    int n = 0, y = k.y, m = k.m;
    kavros::day_number_from_date(n, y, m, k.d);
    EXPECT_EQ(n, k.number) << k.y << "-" << k.m;
  }
  double y = 0, m = 0, d = 0;
  kavros::get_date_from_day_number(36526, y, m, d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 20120714);  // the module's own offset of 698477
  kavros::get_date_from_day_number(0, y, m, d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 19120713);

  // Every day number of 1900 to 2100, and some far beyond 32-bit products,
  // gives a valid date, one day after the date of the number before.
  auto valid_next = [](double py, double pm, double pd, double ny, double nm, double nd) {
    static const int len[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int iy = static_cast<int>(py), im = static_cast<int>(pm);
    const bool leap = (iy % 4 == 0 && iy % 100 != 0) || iy % 400 == 0;
    const int days = len[im - 1] + (im == 2 && leap ? 1 : 0);
    if (pd < days) return ny == py && nm == pm && nd == pd + 1;
    if (pm < 12) return ny == py && nm == pm + 1 && nd == 1;
    return ny == py + 1 && nm == 1 && nd == 1;
  };
  int first = 0, last = 0, yy = 1900, mm = 1;
  kavros::day_number_from_date(first, yy, mm, 1);
  yy = 2100;
  mm = 12;
  kavros::day_number_from_date(last, yy, mm, 31);
  for (int from : {first, 500000, 2000000}) {
    double py = 0, pm = 0, pd = 0;
    kavros::get_date_from_day_number(from, py, pm, pd);
    const int to = from == first ? last : from + 800;
    for (int n = from + 1; n <= to; ++n) {
      double ny = 0, nm = 0, nd = 0;
      kavros::get_date_from_day_number(n, ny, nm, nd);
      ASSERT_TRUE(nm >= 1 && nm <= 12 && nd >= 1 && nd <= 31 && valid_next(py, pm, pd, ny, nm, nd))
          << n << ": " << ny << "-" << nm << "-" << nd;
      py = ny;
      pm = nm;
      pd = nd;
    }
  }
}

// A record whose labels are spelled as given (values base + 1 ...).
kavros::BdfWriteRecord record(double stamp, double base, std::vector<std::string> spelling) {
  kavros::BdfWriteRecord r = kavros::full_bdf_record(stamp, base);
  r.labels.clear();
  for (const std::string& s : spelling) {
    int k = 0;
    while (!kavros::bdf_label_at(reinterpret_cast<const unsigned char*>(s.data()),
                                 kavros::kBdfLabelText[static_cast<std::size_t>(k)]))
      ++k;
    r.labels.emplace_back(s, base + 1 + k);
  }
  return r;
}

const std::vector<std::string> kAll = {"Total Al", "Total Fe", "Effective Al", "Fe Dross", "Al Dross", "Solube Fe",
                                       "Mg solid", "Mg dissolved", "ZN Reference", "Zn II / Zn I"};

// Four records: mixed case and an "Effective Al (5m)" after "Effective Al"
// (value 99, not taken); no "Total Fe" (the last value stays); a record
// 30 s after midnight; one after 2023, left out.
std::string sample_file(double base = 0.123456789) {
  auto r1 = record(kMay1 + (9 * 3600 + 5 * 60 + 7) / 86400.0, base,
                   {"TOTAL AL", "total fe", "Effective Al", "fe DROSS", "Al Dross", "Solube Fe", "MG SOLID",
                    "Mg dissolved", "zn reference", "ZN II / ZN I"});
  r1.labels.insert(r1.labels.begin() + 3, {"Effective Al (5m)", 99.0});
  std::vector<std::string> no_fe = kAll;
  no_fe.erase(no_fe.begin() + 1);
  auto r2 = record(kMay1 + 1 + 30 / 86400.0, base + 10, no_fe);
  auto r3 = record(45500.25, base + 20, kAll);
  auto r4 = record(kMay1 + 0.5, base + 30, kAll);
  return kavros::write_bdf("Date/Time,Total Al,Total Fe", 600, {r1, r2, r3, r4});
}

std::string expected_line(double stamp, const std::string& when, const std::array<double, 10>& l, double b) {
  auto f = [](double v) { return static_cast<float>(v); };
  return rt::fmt("(F15.8,1X,A,1X,I3,1X,8(F11.6,1X),F9.2,1X,E11.5,1X,2(F8.5,1X),8(F8.2,1X),F10.2,1X,I10)", stamp, when,
                 0, f(l[0]), f(l[1]), f(l[2]), f(l[3]), f(l[4]), f(l[5]), f(l[6]), f(l[7]), f(l[8]), f(l[9]),
                 f(b + 12), f(b + 13), f(b + 14), f(b + 15), f(b + 21), f(b + 16), f(b + 17), f(b + 18), f(b + 19),
                 f(b + 20), f(b + 11), static_cast<int>(b));
}

TEST(BdfFile, RecordsDecodeIntoTableAndLogLines) {
  const std::string file = sample_file();
  EXPECT_EQ(kavros::find_line_length(bytes_of(file)), 600);  // the header's marker counts first
  std::string table;
  kavros::BdfRecord carry;
  const auto r = kavros::convert_bdf_file("logs/Log_2018-05-01.bdf", "Log_2018-05-01.bdf", bytes_of(file), table, carry);
  ASSERT_TRUE(r.converted) << r.message;
  EXPECT_EQ(r.records, 4);
  EXPECT_EQ(r.left_out, 1);
  const auto lines = kolva_test::split_lines(table);
  ASSERT_EQ(lines.size(), 3u);
  const double b = 0.123456789;
  std::array<double, 10> l1{}, l2{}, l4{};
  for (int k = 0; k < 10; ++k) {
    l1[static_cast<std::size_t>(k)] = b + 1 + k;
    l2[static_cast<std::size_t>(k)] = b + 11 + k;
    l4[static_cast<std::size_t>(k)] = b + 31 + k;
  }
  l2[1] = l1[1];  // no "Total Fe" in record 2
  EXPECT_EQ(lines[0] + "\n", expected_line(kMay1 + (9 * 3600 + 5 * 60 + 7) / 86400.0, "2018-05-01-9:5:7", l1, b));
  EXPECT_EQ(lines[1] + "\n", expected_line(kMay1 + 1 + 30 / 86400.0, "2018-05-01-0:0:30", l2, b + 10));
  EXPECT_EQ(lines[2] + "\n", expected_line(kMay1 + 0.5, "2018-05-01-12:0:0", l4, b + 30));
  const auto w = words(lines[0]);
  ASSERT_EQ(w.size(), 25u);
  EXPECT_EQ(w[5], "3.123457");       // Effective Al, not the (5m) value 99
  EXPECT_EQ(w[12], "0.10123E+02");   // Zn II / Zn I, E11.5
  EXPECT_EQ(w[17], "21.12");         // Spectro_Temp stands in column 18
  EXPECT_EQ(w[23], "11.12");         // Plasma_Intensity
  EXPECT_EQ(w[2], "0");
  EXPECT_EQ(r.log, rt::fmt("(A,'   fileSize',I10,'   headerSize',I10,'   lineLength',I10,'   NumberOfLogLine',I10,"
                           "'   NumberOfLogLineNotWritten',I10)",
                           "logs/Log_2018-05-01.bdf", static_cast<long>(file.size()), 27 + 27, 600, 4, 1) +
                       "Date_Time,Total Al,Total Fe\n");
  EXPECT_EQ(words(kavros::bdf_table_header()).size(), 25u);
}

// The decoder looks only at blanks and at the one label a blank can begin;
// testing every start with bdf_label_at must find the same values: the last
// occurrence of each label at starts 0 .. L - 129, the first of "Effective
// Al", the carried value where a label is missing. Records are built from
// label pieces in any case, blanks, separators and stray bytes, with labels
// pushed against both ends of the searched span, so that near-labels,
// overlaps and repeats occur often.
TEST(BdfFile, LabelSearchAgreesWithTestingEveryStart) {
  std::mt19937 rng(20261218);
  const std::vector<std::string> pieces = {"Total", "Al", "Fe", "Dross", "Effective", "Solube", "Mg", "solid",
                                           "dissolved", "Zn", "ZN", "II", "I", "/", "Reference", "(5m)", " ", " ",
                                           "  ", "\x08", "a", "t", "e"};
  auto bits = [](double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
  };
  for (int len : {129, 130, 137, 200, 600}) {
    for (int trial = 0; trial < 400; ++trial) {
      const int last_start = len - kavros::kBdfMinRecord;
      std::string rec(static_cast<std::size_t>(len), '\0');
      for (auto& c : rec) c = static_cast<char>(rng() % 256);
      // Text over the span that labels and their first blanks can occupy.
      std::string text;
      while (text.size() < static_cast<std::size_t>(last_start + 12)) {
        const unsigned pick = rng() % 8;
        if (pick < 3) {
          std::string l(kAll[rng() % kAll.size()]);
          for (auto& c : l)
            if (rng() % 2) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
          text += l;
        } else if (pick < 7) {
          text += pieces[rng() % pieces.size()];
        } else {
          text += static_cast<char>(rng() % 256);
        }
      }
      text.resize(static_cast<std::size_t>(last_start + 12));
      // A label at start 0 or at the last start now and then.
      const std::string& edge = kAll[rng() % kAll.size()];
      if (trial % 4 == 1) text.replace(0, edge.size(), edge);
      if (trial % 4 == 2) text.replace(static_cast<std::size_t>(last_start), edge.size(), edge);
      rec.replace(0, text.size(), text);
      const auto* r = reinterpret_cast<const unsigned char*>(rec.data());

      kavros::BdfRecord got;
      got.labelled[3] = 7.5;  // carried from an earlier record
      kavros::BdfRecord want = got;
      for (int k = 0; k < kavros::kBdfLabels; ++k) {
        const auto label = kavros::kBdfLabelText[static_cast<std::size_t>(k)];
        for (int at = 0; at <= last_start; ++at) {
          if (!kavros::bdf_label_at(r + at, label)) continue;
          double v;
          std::memcpy(&v, r + at + label.size() + 1, sizeof v);
          want.labelled[static_cast<std::size_t>(k)] = v;
          if (k == kavros::EffectiveAl) break;
        }
      }
      kavros::decode_bdf_record(bytes_of(rec), 0, len, got);
      for (int k = 0; k < kavros::kBdfLabels; ++k)
        ASSERT_EQ(bits(got.labelled[static_cast<std::size_t>(k)]), bits(want.labelled[static_cast<std::size_t>(k)]))
            << "length " << len << ", trial " << trial << ", label " << kavros::kBdfLabelText[static_cast<std::size_t>(k)];
    }
  }
}

TEST(BdfFile, FilesThatCannotBeDecodedArePassedOver) {
  auto with_markers = [](std::initializer_list<int> at, std::size_t size) {
    std::string s(size, '\0');
    for (int a : at) std::memcpy(s.data() + a, "Total Al", 8);
    return s;
  };
  std::string negative_h = sample_file();
  negative_h[19] = '\xff';
  negative_h[20] = '\xff';
  std::string long_h = sample_file();
  long_h[19] = '\x30';
  long_h[20] = '\x75';  // 30000
  const struct {
    const char* what;
    std::string bytes;
    const char* said;  // "" for a silent skip
  } cases[] = {
      {"999 bytes", with_markers({100, 300, 500, 700}, 999), ""},
      {"record length 9", with_markers({100, 109, 118, 127}, 2000), ""},
      {"three markers", with_markers({100, 300, 500}, 2000), "fewer than four"},
      {"record length 50", with_markers({100, 150, 200, 250}, 2000), "record length 50 is below 129"},
      {"negative header length", negative_h, "header length -1 passes the end"},
      {"header past the end", long_h, "header length 30000 passes the end"},
  };
  for (const auto& c : cases) {
    std::string table = "kept\n";
    kavros::BdfRecord carry;
    const auto r = kavros::convert_bdf_file("f.bdf", "f.bdf", bytes_of(c.bytes), table, carry);
    EXPECT_FALSE(r.converted) << c.what;
    EXPECT_EQ(table, "kept\n") << c.what;
    EXPECT_EQ(r.log, "") << c.what;
    if (*c.said) EXPECT_NE(r.message.find(c.said), std::string::npos) << c.what << ": " << r.message;
    else EXPECT_EQ(r.message, "") << c.what;
  }
}

TEST(BdfFile, OutputNames) {
  std::string t, l;
  kavros::bdf_output_names("d", "Log_2018-05-01.bdf", "Log_2018-05-03.bdf", false, t, l);
  EXPECT_EQ(t, "d/Log_2018-05-01_2018-05-03_ascii.txt");
  EXPECT_EQ(l, "d/Log_2018-05-01_2018-05-03_log.txt");
  kavros::bdf_output_names("d", "a.bdf.bdf", "a.bdf.bdf", true, t, l);
  EXPECT_EQ(t, "d/a_ascii.txt");
  EXPECT_EQ(kavros::bdf_date_text("Log_2018-05-01_extra.bdf"), "2018-05-01");
  EXPECT_EQ(kavros::bdf_date_text("x.bdf"), "x.bdf");
}

// A record of a working analyser: values inside the figures' fixed ranges.
kavros::BdfWriteRecord bath(double stamp, double v) {
  kavros::BdfWriteRecord r;
  r.stamp = stamp;
  // ZN Reference stays below 1e6 and the plasma intensity below 1e7: F9.2
  // and F10.2 have no room for more.
  const double labelled[10] = {0.21, 0.025, 0.19, 0.01, 0.02, 0.03, 0.001, 0.002, 2.5e5, 0.35};
  for (int k = 0; k < 10; ++k) r.labels.emplace_back(kAll[static_cast<std::size_t>(k)], labelled[k] * (1 + 0.01 * v));
  r.fixed = {3e6, 1.5, 2.5, 250 + v, 460, 28, 37, 37, 0.5, 300, 30};
  r.flash_count = static_cast<std::int32_t>(1000 + v);
  return r;
}

void write_aged(const kolva_test::TempTree& tree, const std::string& rel, const std::string& bytes, int age_s) {
  const fs::path p = tree.write(rel, bytes);
  fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::seconds(age_s));
}

TEST(BdfMenu, GuardsBeforeAFolderIsChosen) {
  kolva_test::TempTree tree;
  const std::string out = kolva_test::run_fed("2\n3\n6\n7\nx\n0\n", kavros::convert_bdf_ascii);
  EXPECT_NE(out.find("?? No BDF file is selected"), std::string::npos);
  EXPECT_EQ(out.find("Enter new directory"), std::string::npos);
  EXPECT_NE(out.find("?? No table to plot"), std::string::npos);
  EXPECT_EQ(kolva_test::run_fed("", kavros::convert_bdf_ascii).find("?? "), std::string::npos);  // end of input leaves
}

TEST(BdfMenu, ConvertsARangeAndDrawsItsFigures) {
  kolva_test::TempTree tree;
  const std::string may = kavros::write_bdf("Total Al", 600,
                                           {bath(kMay1 + 0.25, 1), bath(kMay1 + 1 + 30 / 86400.0, 2),
                                            bath(45500.25, 3), bath(kMay1 + 0.75, 4)});
  write_aged(tree, "bdf/Log_2018-05-01.bdf", may, 300);
  std::string june = kavros::write_bdf("", 600,
                                       {bath(kMay1 + 33.25, 1), bath(kMay1 + 33.5, 2),
                                        bath(kMay1 + 33.75, 3), bath(kMay1 + 33.8, 4)});
  write_aged(tree, "bdf/Log 2018-06-03.bdf", june, 100);  // the blank becomes "_"
  tree.write("bdf/notes.txt", "not a log");
  const std::string dir = (tree.path() / "bdf").string();
  const std::string out = kolva_test::run_fed(
      "1\n" + dir + "\n1 2\n2\n3\n4\n2018-05-01 2018.05.02\n2018-05-01 2018-05-02\n6\n2018-05 2018-05\n0\n",
      kavros::convert_bdf_ascii);
  EXPECT_TRUE(fs::exists(tree.path() / "bdf/Log_2018-06-03.bdf"));
  EXPECT_NE(out.find("Reading File    1 of    2 : Log_2018-05-01.bdf"), std::string::npos);
  EXPECT_NE(out.find("Reading File    2 of    2 : Log_2018-06-03.bdf"), std::string::npos);
  EXPECT_NE(out.find("1 records with a time stamp outside 41000 to 45000 days left out"), std::string::npos);
  EXPECT_NE(out.find("?? Two dates are needed"), std::string::npos);
  const std::string table = tree.read("bdf/Log_2018-05-01_2018-06-03_ascii.txt");
  const auto lines = kolva_test::split_lines(table);
  ASSERT_EQ(lines.size(), 1u + 3u + 4u);
  EXPECT_EQ(lines[0], kavros::bdf_table_header());
  EXPECT_EQ(words(lines[4])[1], "2018-06-03-6:0:0");
  EXPECT_EQ(kolva_test::split_lines(tree.read("bdf/Log_2018-05-01_2018-06-03_log.txt")).size(), 4u);
  using instruments_test::png_size;
  const fs::path t = tree.path() / "bdf/Log_2018-05-01_2018-06-03_ascii.txt";
  EXPECT_EQ(png_size(t.string() + "_fig.png"), "PNG 3000x3500");
  EXPECT_EQ(png_size(t.string() + "_temperature.png"), "PNG 3000x3500");
  EXPECT_EQ(png_size(tree.path() / "bdf/2018-05-01_2018-05-02_fig.png"), "PNG 3000x3500");
  // The month's daily figures: one per day of May in the table.
  EXPECT_EQ(png_size(tree.path() / "bdf/2018-05-01_fig.png"), "PNG 3000x3500");
  EXPECT_FALSE(fs::exists(tree.path() / "bdf/2018-06-03_fig.png"));

  // Converting again replaces the table.
  (void)kolva_test::run_fed("1\n" + dir + "\n2 2\n2\n0\n", kavros::convert_bdf_ascii);
  EXPECT_EQ(kolva_test::split_lines(tree.read("bdf/Log_2018-06-03_ascii.txt")).size(), 5u);
}

// A conversion in which no file converts leaves the earlier table and log as
// they were; the listing in the user's folder is never written through a link.
TEST(BdfMenu, NoConvertedFileKeepsTheEarlierTableAndALinkedListingIsRefused) {
  kolva_test::TempTree tree;
  tree.write("bdf/Log_2018-05-01.bdf", kavros::write_bdf("Total Al", 600,
                                                         {bath(kMay1 + 0.25, 1), bath(kMay1 + 0.5, 2),
                                                          bath(kMay1 + 0.6, 3), bath(kMay1 + 0.7, 4)}));
  const std::string dir = (tree.path() / "bdf").string();
  (void)kolva_test::run_fed("1\n" + dir + "\n2\n0\n", kavros::convert_bdf_ascii);
  const std::string table = tree.read("bdf/Log_2018-05-01_ascii.txt"),
                    log = tree.read("bdf/Log_2018-05-01_log.txt");
  ASSERT_EQ(kolva_test::split_lines(table).size(), 5u);
  ASSERT_FALSE(log.empty());
  std::string three(2000, '\0');
  for (int a : {100, 300, 500}) std::memcpy(three.data() + a, "Total Al", 8);
  tree.write("bdf/Log_2018-05-01.bdf", three);
  const std::string out = kolva_test::run_fed("1\n" + dir + "\n2\n0\n", kavros::convert_bdf_ascii);
  EXPECT_NE(out.find("fewer than four"), std::string::npos) << out;
  EXPECT_NE(out.find("?? No BDF file converted: " + dir + "/Log_2018-05-01_ascii.txt and " + dir +
                     "/Log_2018-05-01_log.txt are left as they were."),
            std::string::npos)
      << out;
  EXPECT_EQ(tree.read("bdf/Log_2018-05-01_ascii.txt"), table);
  EXPECT_EQ(tree.read("bdf/Log_2018-05-01_log.txt"), log);

  const fs::path victim = tree.write("victim.txt", "precious\n");
  fs::remove(tree.path() / "bdf/tmp.txt");
  fs::create_symlink(victim, tree.path() / "bdf/tmp.txt");
  const std::string listed = kolva_test::run_fed("1\n" + dir + "\n0\n", kavros::convert_bdf_ascii);
  EXPECT_NE(listed.find("?? The listing " + dir + "/tmp.txt is a symbolic link: it is not written"),
            std::string::npos)
      << listed;
  EXPECT_EQ(tree.read("victim.txt"), "precious\n");
  EXPECT_TRUE(fs::is_symlink(tree.path() / "bdf/tmp.txt"));
}

}  // namespace
