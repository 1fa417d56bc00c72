// The spectrum files of a LIBS sample folder and their binary cache.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/file_limit.h"
#include "common/test_tree.h"
#include "core/files.h"
#include "instruments/kavros_csv.h"
#include "instruments/kavros_folders.h"
#include "instruments/kavros_settings.h"
#include "instruments/kavros_state.h"
#include "libs_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace sv = state_variables;
using namespace example_data;

// Result tree and settings of sample folder `folder` under the tree's root,
// as the kit has them before it reads the spectra.
void prepare_folder(libs_test::LibsTree& tree, const std::string& folder) {
  sv::foldername = tree.root.string() + "/";
  sv::folder_libs.release();
  sv::folder_libs.allocate(1);
  sv::folder_libs(1) = folder;
  sv::num = 1;
  sv::method_average = 1;
  sv::result_folder_name = "example";
  sv::offsetwavelength = 0;
  sv::numb_method = 6;
  ASSERT_TRUE(kavros::create_result_directory().ok);
  auto ini = rt::read_file(sv::ini_file);
  ASSERT_TRUE(ini.has_value());
  ASSERT_TRUE(kavros::parse_libs_ini_file2(*ini, sv::ini_file).ok);
}

struct Snapshot {
  std::vector<std::string> files, names;
  std::vector<double> wl, ts, in;
};
Snapshot snapshot() {
  Snapshot s;
  for (int f = 1; f <= sv::n_file_libs; ++f) {
    s.files.push_back(sv::file_libs(f));
    s.names.push_back(sv::spectrum_file(f) + sv::quick_plot(f) + sv::fitbgd_file_libs(f) +
                      sv::distribution_file_al(f) + sv::distribution_file_fe(f) + sv::hname_libs(f));
  }
  for (int m = 1; m <= sv::number_of_samples; ++m)
    s.names.push_back(sv::shots_file(m) + sv::shots_file1(m) + sv::title_cloud(m));
  s.wl.assign(sv::wlength.flat().begin(), sv::wlength.flat().end());
  s.ts.assign(sv::time_stamp.flat().begin(), sv::time_stamp.flat().end());
  s.in.assign(sv::intensity.flat().begin(), sv::intensity.flat().end());
  return s;
}

std::string read_quiet() {
  kolva_test::CaptureStdout out;
  const kavros::Status st = kavros::read_csv_scu_file();
  std::string said = out.finish();
  EXPECT_TRUE(st.ok) << st.message() << said;
  return said;
}

TEST(LibsSpectra, ExampleFolderFreshThenCachedGivesTheSame) {
  libs_test::LibsTree tree;
  tree.copy_example();
  prepare_folder(tree, kLibsFolder);
  const fs::path folder = tree.root / kLibsFolder;
  const std::string first = read_quiet();
  EXPECT_EQ(sv::n_file_libs, kLibsFiles);
  EXPECT_EQ(sv::nl_libs, kLibsShotsDone);
  EXPECT_EQ(sv::nc_libs, 2048);
  EXPECT_EQ(sv::number_of_samples, kLibsSamples);
  EXPECT_EQ(sv::number_of_samples_sites_tmp, kLibsSites);
  EXPECT_EQ(sv::number_of_pot_samples, kLibsSamples - kLibsReferenceSamples);
  EXPECT_EQ(sv::file_libs(1), "Sample_0001_S_01.csv");
  EXPECT_EQ(sv::file_libs(12), "Sample_0006_S_02.csv");
  EXPECT_DOUBLE_EQ(sv::wlength(1, 3), kLibsLambda0);
  EXPECT_NEAR(sv::wlength(2048, 3), kLibsLambda1, 1e-6);
  EXPECT_NEAR(sv::time_stamp(2, 5), libs_time_stamp(5, 2), 1e-9);
  EXPECT_NEAR(sv::intensity(1, 1, 1), libs_background(kLibsLambda0), 1e-3);
  EXPECT_EQ(sv::file_libs_addresst(2), folder.string() + "/Sample_0001_S_02.csv");
  EXPECT_EQ(sv::file_libs_address(2), folder.string() + "/_Sample_0001_S_02.csv");
  const std::string r = sv::subfoldername;
  EXPECT_EQ(sv::spectrum_file(1), r + "Spectrum/Spect_All_Sample_0001_S_01.csv.txt");
  EXPECT_EQ(sv::quick_plot(1), r + "Spectrum/Spect_Single_Sample_0001_S_01.csv.txt");
  EXPECT_EQ(sv::fitbgd_file_libs(1), r + "backGnd_Sample_0001_S_01.csv.txt");
  EXPECT_EQ(sv::distribution_file_al(1), r + "Distribution/Al/DistribAl_Sample_0001_S_01.csv.txt");
  EXPECT_EQ(sv::distribution_file_fe(1), r + "Distribution/Fe/DistribFe_Sample_0001_S_01.csv.txt");
  EXPECT_EQ(sv::hname_libs(1), "Sample_0001_S_01");
  EXPECT_EQ(sv::shots_file(3), r + "Density/Shots_sample_3.txt");
  EXPECT_EQ(sv::shots_file1(6), r + "RawShots/Shots_sample_6");
  EXPECT_EQ(sv::title_cloud(1), "BathAShotssample1");
  EXPECT_EQ(static_cast<long long>(fs::file_size(folder / "raw_libsCaliKit.dat")),
            kavros::cache_bytes(12, 20));
  const auto list = kolva_test::split_lines(tree.read("LIBS/Bath_A/csv_file_name.dat"));
  ASSERT_EQ(list.size(), 12u);
  EXPECT_EQ(list[0].substr(18), " Sample_0001_S_01.csv");
  EXPECT_EQ(list[0].size(), 18u + 21u);
  EXPECT_FALSE(fs::exists(folder / "raw_libsCaliKit.dat.part"));
  EXPECT_FALSE(fs::exists(folder / "_Sample_0001_S_01.csv"));
  const Snapshot fresh = snapshot();
  kavros::deallocate_libs_cali();

  // A file added later is not seen while the cache stands; the spectrum
  // files are not touched.
  fs::copy_file(folder / "Sample_0001_S_01.csv", folder / "Sample_0007_S_01.csv");
  fs::remove(folder / "Sample_0002_S_01.csv");
  const std::string second = read_quiet();
  // The same list (the fresh read adds its progress bar after it).
  // The listing's lines: its title, blank lines and the table rows, up to
  // the first other line (the progress of the first read).
  const auto list_of = [](const std::string& said) {
    std::size_t at = said.find("LIST OF");
    const std::size_t from = at;
    while (at < said.size()) {
      const std::size_t end = std::min(said.find_first_of("\r\n", at), said.size());
      if (at != from && end > at && said[at] != '|') break;
      at = end + 1;
    }
    return said.substr(from, std::min(at, said.size()) - from);
  };
  EXPECT_EQ(list_of(second), list_of(first));
  const Snapshot cached = snapshot();
  EXPECT_EQ(cached.files, fresh.files);
  EXPECT_EQ(cached.names, fresh.names);
  EXPECT_EQ(cached.wl, fresh.wl);
  EXPECT_EQ(cached.ts, fresh.ts);
  EXPECT_EQ(cached.in, fresh.in);
  kavros::deallocate_libs_cali();
}

// Peak area above the straight line between the window's edge pixels.
double window_area(int s, int f, double begin, double end) {
  int p0 = 0, p1 = 0;
  for (int p = 1; p <= 2048; ++p)
    if (sv::wlength(p, f) >= begin && sv::wlength(p, f) <= end) {
      if (p0 == 0) p0 = p;
      p1 = p;
    }
  double area = 0;
  for (int p = p0; p <= p1; ++p) {
    const double base =
        sv::intensity(p0, s, f) + (sv::intensity(p1, s, f) - sv::intensity(p0, s, f)) * (p - p0) / (p1 - p0);
    area += sv::intensity(p, s, f) - base;
  }
  return area;
}

TEST(LibsSpectra, ExampleSpectraCarryTheKnownLaws) {
  libs_test::LibsTree tree;
  tree.copy_example();
  prepare_folder(tree, kLibsFolder);
  read_quiet();
  ASSERT_EQ(sv::number_of_samples, kLibsSamples);
  for (int m = 1; m <= kLibsSamples; ++m) {
    double al = 0, fe = 0;
    int n = 0;
    for (int f = (m - 1) * kLibsSites + 1; f <= m * kLibsSites; ++f)
      for (int s = 1; s <= sv::nl_libs; ++s, ++n) {
        const double zn = window_area(s, f, sv::third_begin, sv::third_end);
        al += window_area(s, f, sv::first_begin, sv::first_end) / zn;
        fe += window_area(s, f, sv::second_begin, sv::second_end) / zn;
      }
    // 40 shots of 3 % scatter: the mean ratio within 2 % of the law's.
    const double c_al = 1.2 * std::sqrt(al / n), c_fe = 0.8 * (fe / n) + 0.005;
    EXPECT_NEAR(c_al, kLibsAl[static_cast<std::size_t>(m - 1)],
                0.02 * kLibsAl[static_cast<std::size_t>(m - 1)])
        << m;
    EXPECT_NEAR(c_fe, kLibsFe[static_cast<std::size_t>(m - 1)],
                0.03 * kLibsFe[static_cast<std::size_t>(m - 1)])
        << m;
  }
  kavros::deallocate_libs_cali();
}

TEST(LibsSpectra, CacheFaultsAreNamedAndTheFolderReadAfresh) {
  libs_test::LibsTree tree;
  tree.copy_example();
  prepare_folder(tree, kLibsFolder);
  read_quiet();
  const Snapshot fresh = snapshot();
  kavros::deallocate_libs_cali();
  const fs::path cache = tree.root / kLibsFolder / "raw_libsCaliKit.dat";
  // A cache cut short (a run stopped while writing an older kit's cache),
  // one of another size after the settings changed, an odd size.
  for (long long size :
       {kavros::cache_bytes(12, 20) / 2, kavros::cache_bytes(12, 19), kavros::cache_bytes(12, 20) + 3}) {
    fs::resize_file(cache, static_cast<std::uintmax_t>(size));
    const std::string said = read_quiet();
    EXPECT_NE(said.find("?? " + cache.string() + ": holds " + std::to_string(size) + " bytes"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("read afresh"), std::string::npos);
    EXPECT_EQ(static_cast<long long>(fs::file_size(cache)), kavros::cache_bytes(12, 20));
    EXPECT_EQ(snapshot().in, fresh.in);
    kavros::deallocate_libs_cali();
  }
}

// The cache is never written through a link: neither one at its own name
// (the folder is refused, the link stays) nor one at the old temporary name;
// a disk that fills up part way leaves the earlier cache as it was.
TEST(LibsSpectra, TheCacheIsNeverWrittenThroughALinkNorLeftHalf) {
  libs_test::LibsTree tree;
  tree.copy_example();
  prepare_folder(tree, kLibsFolder);
  const fs::path folder = tree.root / kLibsFolder, cache = folder / "raw_libsCaliKit.dat";
  const fs::path victim = tree.write("victim.dat", "precious\n");
  auto no_temporary = [&] {
    for (const auto& e : fs::directory_iterator(folder))
      EXPECT_FALSE(e.path().filename().string().starts_with(".kolva-")) << e.path();
  };

  fs::create_symlink(victim, folder / "raw_libsCaliKit.dat.part");
  read_quiet();
  kavros::deallocate_libs_cali();
  EXPECT_EQ(fs::symlink_status(cache).type(), fs::file_type::regular);
  EXPECT_EQ(static_cast<long long>(fs::file_size(cache)), kavros::cache_bytes(12, 20));
  EXPECT_EQ(tree.read("victim.dat"), "precious\n");
  no_temporary();

  fs::remove(cache);
  fs::create_symlink(victim, cache);
  {
    kolva_test::CaptureStdout out;
    const kavros::Status st = kavros::read_csv_scu_file();
    const std::string said = out.finish();
    EXPECT_FALSE(st.ok);
    EXPECT_NE(
        said.find("?? " + cache.string() + ": is a symbolic link: the cache is neither read nor replaced"),
        std::string::npos)
        << said;
    EXPECT_FALSE(sv::intensity.allocated());
  }
  EXPECT_TRUE(fs::is_symlink(cache));
  EXPECT_EQ(tree.read("victim.dat"), "precious\n");

  fs::remove(cache);
  tree.write("LIBS/" + std::string(kLibsFolder) + "/raw_libsCaliKit.dat", "an older cache");
  const int child = kolva_test::with_file_size_limit(1 << 20, [] {
    kolva_test::CaptureStdout out;
    const bool ok = kavros::read_csv_scu_file().ok;
    out.finish();
    return ok ? 1 : 0;
  });
  EXPECT_EQ(child, 0);
  EXPECT_EQ(rt::read_file(cache).value_or(""), "an older cache");
  no_temporary();
}

// A folder of n small spectrum files named <name i>, a minute apart.
void small_folder(libs_test::LibsTree& tree, const std::string& folder, const std::vector<std::string>& names,
                  int sites, int shots, int shots_in_files) {
  tree.write("LIBS/Config/Calib_config.ini", "cfg");
  std::string ini;
  for (int i = 1; i <= 84; ++i) ini += "\n";
  auto lines = kolva_test::split_lines(ini);
  auto put = [&](int n, int col, const std::string& v) {
    lines[static_cast<std::size_t>(n - 1)] = std::string(static_cast<std::size_t>(col - 1), ' ') + v;
  };
  put(32, 26, rt::fmt("(I4,$)", sites));
  put(34, 31, rt::fmt("(I6,$)", shots));
  put(35, 31, rt::fmt("(I6,$)", shots));
  ini.clear();
  for (const auto& l : lines) ini += l + "\n";
  tree.write("LIBS/" + folder + "/LIBSCalibrationSolide.ini", ini);
  long long t = 1700000000;
  for (const auto& n : names) {
    const fs::path p = tree.write("LIBS/" + folder + "/" + n, libs_test::spectrum_text(shots_in_files));
    libs_test::set_time(p, t += 60);
  }
}

TEST(LibsSpectra, TenFilesAtThreeSitesAndTheOrderByTime) {
  libs_test::LibsTree tree;
  std::vector<std::string> names;
  for (int f = 1; f <= 10; ++f)
    names.push_back(rt::fmt("('Sample_',I4.4,'_S_',I2.2,'.csv',$)", 20 - f, (f - 1) % 3 + 1));
  names.back() = "Sample_0099_S_03.csv";  // the newest gives the site count
  small_folder(tree, "Bath", names, 3, 2, 2);
  // A name with blanks gets "_" on disk and keeps its time.
  fs::rename(tree.root / "Bath" / names[4], tree.root / "Bath" / "Sample 0015 S 02.csv");
  prepare_folder(tree, "Bath");
  read_quiet();
  EXPECT_EQ(sv::n_file_libs, 10);
  EXPECT_EQ(sv::number_of_samples, 3);
  EXPECT_EQ(sv::number_of_pot_samples, 3);
  EXPECT_EQ(sv::file_libs(1), names[0]);  // oldest first, not by name
  EXPECT_EQ(sv::file_libs(5), "Sample_0015_S_02.csv");
  EXPECT_EQ(sv::file_libs(10), "Sample_0099_S_03.csv");
  EXPECT_EQ(sv::hname_libs(10), "Sample_0099_S_03");
  EXPECT_EQ(sv::intensity(2048, 2, 10), 1.0 + 2048 + 1.0);
  EXPECT_FALSE(sv::shots_file.extent(1) > 3);
  kavros::deallocate_libs_cali();
}

// A line of tabs in the cache's file list holds no free-format item: it is
// no entry, so the entries stay the files the list counts.
TEST(LibsSpectra, FileListPassesOverLinesOfTabs) {
  const std::string text =
      "01-03-2024  10:00  Sample_0001_S_01.csv\n\t\t\n01-03-2024  10:01  Sample_0001_S_02.csv\n";
  std::vector<kavros::ListLine> entries;
  ASSERT_TRUE(kavros::parse_cache_file_list(text, "list.dat", entries).ok);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "Sample_0001_S_01.csv");
  EXPECT_EQ(entries[1].name, "Sample_0001_S_02.csv");
  const kavros::Status none = kavros::parse_cache_file_list(" \t\n", "list.dat", entries);
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.file, "list.dat");
  EXPECT_EQ(entries.size(), 2u);  // left as it was
}

TEST(LibsSpectra, SiteRuleOfTheName) {
  const struct {
    const char* name;
    int sites;  // -1: no site count
  } cases[] = {{"Sample_0001_S_03.csv", 3},  {"Sample_0001_S_04.csv", 4}, {"Sample_0001_S_4_a.csv", 4},
               {"Sample_0001_S-12.csv", 12}, {"Sample_0001_S_4-.csv", 4}, {"Sample.csv", 0},
               {"Sample_0001_S_", 0},        {"Sample_0001_S_ab.csv", -1}};
  for (const auto& c : cases) {
    const auto got = kavros::site_number_of_name(c.name);
    EXPECT_EQ(got.value_or(-1), c.sites) << c.name;
  }
}

TEST(LibsSpectra, MismatchesStopTheProgramWithAFaultStatus) {
  auto faulted = [](int st) { return WIFEXITED(st) && WEXITSTATUS(st) != 0; };
  {
    libs_test::LibsTree tree;
    small_folder(tree, "Bath", {"Sample_0001_S_01.csv", "Sample_0001_S_02.csv"}, 3, 2, 2);
    prepare_folder(tree, "Bath");
    EXPECT_EXIT((void)kavros::read_csv_scu_file(), faulted,
                "newest spectrum file \"Sample_0001_S_02.csv\" gives 2 sites");
  }
  {
    libs_test::LibsTree tree;
    small_folder(tree, "Bath", {"Sample_0001_S_01.csv"}, 1, 3, 2);
    prepare_folder(tree, "Bath");
    EXPECT_EXIT(
        {
          (void)kavros::read_csv_scu_file();
          std::fflush(stdout);
        },
        faulted, "holds 2 shots, the settings file says 3");
  }
}

TEST(LibsSpectra, RefusedFolderLeavesNoArraysAndNoCache) {
  const struct {
    const char* what;
    std::string bad;  // content of the oldest file
    const char* want;
  } cases[] = {
      {"short line", libs_test::spectrum_text(2, 2047),
       "line 2, field field 2049: the line holds 2048 fields"},
      {"short of shots", libs_test::spectrum_text(1),
       "line 3, field time stamp: the file holds 1 shot lines"},
      {"unreadable", "Wavelength,1,abc\n", "line 1, field field 3: unreadable number \"abc\""},
      {"NaN", "Wavelength,1,nan\n", "line 1, field field 3: not a finite number \"nan\""},
      {"infinity", "Wavelength,1,2,-Inf\n", "line 1, field field 4: not a finite number \"-Inf\""},
      {"overflow", "Wavelength,1e999\n", "line 1, field field 2: not a finite number \"1e999\""},
  };
  for (const auto& c : cases) {
    libs_test::LibsTree tree;
    small_folder(tree, "Bath", {"Sample_0001_S_01.csv", "Sample_0002_S_01.csv"}, 1, 2, 2);
    tree.write("LIBS/Bath/Sample_0001_S_01.csv", c.bad);
    libs_test::set_time(tree.root / "Bath" / "Sample_0001_S_01.csv", 1600000000);
    prepare_folder(tree, "Bath");
    kolva_test::CaptureStdout out;
    const kavros::Status st = kavros::read_csv_scu_file();
    const std::string said = out.finish();
    EXPECT_FALSE(st.ok) << c.what;
    EXPECT_NE(st.message().find(c.want), std::string::npos) << c.what << ": " << st.message();
    EXPECT_NE(said.find("?? " + (tree.root / "Bath" / "Sample_0001_S_01.csv").string()), std::string::npos);
    EXPECT_FALSE(sv::intensity.allocated());
    EXPECT_FALSE(sv::file_libs.allocated());
    EXPECT_FALSE(fs::exists(tree.root / "Bath" / "raw_libsCaliKit.dat"));
    EXPECT_FALSE(fs::exists(tree.root / "Bath" / "raw_libsCaliKit.dat.part"));
  }
  {
    // A spectrum file that is a link is not followed.
    libs_test::LibsTree tree;
    small_folder(tree, "Bath", {"Sample_0002_S_01.csv"}, 1, 2, 2);
    tree.write("outside/secret.csv", libs_test::spectrum_text(2));
    fs::create_symlink(tree.path() / "outside" / "secret.csv", tree.root / "Bath" / "Sample_0001_S_01.csv");
    prepare_folder(tree, "Bath");
    kolva_test::CaptureStdout out;
    const kavros::Status st = kavros::read_csv_scu_file();
    out.finish();
    EXPECT_FALSE(st.ok);
    EXPECT_NE(st.message().find("is a link"), std::string::npos) << st.message();
    EXPECT_FALSE(fs::exists(tree.root / "Bath" / "raw_libsCaliKit.dat"));
  }
  // A folder without spectrum files is refused as well.
  libs_test::LibsTree tree;
  small_folder(tree, "Bath", {}, 1, 2, 2);
  prepare_folder(tree, "Bath");
  kolva_test::CaptureStdout out;
  EXPECT_FALSE(kavros::read_csv_scu_file().ok);
  EXPECT_NE(out.finish().find("no Sample*.csv"), std::string::npos);
}

TEST(LibsSpectra, CacheReaderRoundTrip) {
  std::vector<double> wl(2048), rows(2 * 3 * 2049);
  for (std::size_t i = 0; i < wl.size(); ++i) wl[i] = 250 + 0.01 * static_cast<double>(i);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = -1.5 * static_cast<double>(i) + 1e-300;
  std::string bytes(static_cast<std::size_t>(kavros::cache_bytes(2, 3)), '\0');
  for (std::size_t i = 0; i < wl.size(); ++i) zupelbox::put_le(bytes, 8 * i, wl[i]);
  for (std::size_t i = 0; i < rows.size(); ++i) zupelbox::put_le(bytes, 8 * (2048 + i), rows[i]);
  std::vector<double> wl2(2048), rows2(rows.size());
  ASSERT_TRUE(kavros::parse_libs_cache(zupelbox::as_bytes(bytes), "c", 2, 3, wl2.data(), rows2.data()).ok);
  EXPECT_EQ(wl2, wl);
  EXPECT_EQ(rows2, rows);
  EXPECT_FALSE(kavros::parse_libs_cache(zupelbox::as_bytes(std::string_view(bytes).substr(8)), "c", 2, 3,
                                        wl2.data(), rows2.data())
                   .ok);
  EXPECT_FALSE(kavros::parse_libs_cache(zupelbox::as_bytes(bytes), "c", 3, 3, wl2.data(), rows2.data()).ok);
}

}  // namespace
