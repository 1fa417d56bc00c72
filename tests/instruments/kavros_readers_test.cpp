// The LIBS kit state, the instrument settings file, the pause and the
// configuration files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/files.h"
#include "instruments/kavros_config.h"
#include "instruments/kavros_settings.h"
#include "instruments/kavros_state.h"
#include "libs_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace sv = state_variables;
using namespace example_data;

// The read is checked with EXPECT, not ASSERT, because an ASSERT macro can only be used in a
// function that returns void. A failed read therefore marks the test as failed but still hands an
// empty text to the caller.
std::string example_settings() {
  auto t = rt::read_file(fs::path(KOLVA_TREE_DIR) / "examples" / kLibsRoot / kLibsFolder /
                         "LIBSCalibrationSolide.ini");
  EXPECT_TRUE(t.has_value());
  return t.value_or("");
}

// The text with line n (1-based) replaced.
std::string with_line(const std::string& text, int n, const std::string& line) {
  // The 1-based n is turned into an index, and at() throws when n is 0 or past the last line, so a
  // wrong line number cannot pass silently.
  auto lines = kolva_test::split_lines(text);
  lines.at(static_cast<std::size_t>(n - 1)) = line;
  std::string out;
  // Each line gets its own newline, so the result ends with one even if the source text did not.
  for (const auto& l : lines) out += l + "\n";
  return out;
}
// Cuts a text after n lines to imitate a truncated file; at() throws if the text holds fewer than
// n lines.
std::string first_lines(const std::string& text, int n) {
  auto lines = kolva_test::split_lines(text);
  std::string out;
  for (int i = 0; i < n; ++i) out += lines.at(static_cast<std::size_t>(i)) + "\n";
  return out;
}
// Builds a fixed-column line whose value starts at the 1-based column col. The label is filled
// with blanks to col - 1 characters, or cut there if longer: padded("Sites", 26, "ab") puts "ab"
// in columns 26 and 27.
std::string padded(std::string label, int col, const std::string& value) {
  label.resize(static_cast<std::size_t>(col - 1), ' ');
  return label + value;
}

// The counts are globals that allocate_libs_cali reads, so they must be set before the call. Array
// extents follow them: 2048 from nc_libs, 7 from n_file_libs, 6 from numb_method.
TEST(LibsState, AllocatesFromTheCountsAndResizesWhatAnEarlierToolLeft) {
  // The datalogging tool leaves its own file lists allocated.
  sv::file_libs_address.release();
  // An extent of 40 that differs from the coming 7 shows that an array left allocated is made
  // anew, not kept or refused.
  sv::file_libs_address.allocate(40);
  sv::n_file_libs = 7, sv::nl_libs = 4, sv::nc_libs = 2048, sv::number_of_samples_sites = 3;
  // Integer division gives 2: the seventh file does not complete a third sample of three sites.
  sv::number_of_samples = 7 / 3, sv::number_of_samples_shots_keep = 3, sv::numb_method = 6;
  sv::number_of_reference_sample = 2, sv::number_of_pot_samples = 0;
  kavros::allocate_libs_cali();
  EXPECT_EQ(sv::file_libs_address.extent(1), 7);
  EXPECT_EQ(sv::intensity.extent(1), 2048);
  EXPECT_EQ(sv::intensity.extent(3), 7);
  EXPECT_EQ(sv::ratios_alzn.extent(1), 3);
  EXPECT_EQ(sv::ave_alzn.extent(1), 2);
  EXPECT_EQ(sv::ave_alzn.extent(2), 6);
  EXPECT_EQ(sv::ind_site_reject_al.extent(1), 3);
  // A count of zero still allocates the array, with extent 0, so allocated() and the extent are
  // checked separately.
  EXPECT_TRUE(sv::conc_al.allocated());
  EXPECT_EQ(sv::conc_al.extent(1), 0);
  sv::number_of_pot_samples = -1;  // a count below zero gives extent 0 too
  kavros::allocate_libs_cali();
  EXPECT_EQ(sv::conc_fe.extent(1), 0);
  // file_libs is allocated by the test itself, to show that the one deallocate call frees it along
  // with the arrays.
  sv::file_libs.allocate(7);
  kavros::deallocate_libs_cali();
  EXPECT_FALSE(sv::file_libs.allocated());
  EXPECT_FALSE(sv::intensity.allocated());
  EXPECT_FALSE(sv::file_libs_address.allocated());
}

// A text counts as yes when, after its trailing blanks are dropped, it is a beginning of "yes" in
// either case. That makes "Ye" and even an empty text a yes, while a leading blank or an extra
// letter, as in "yesx", gives 0.
TEST(LibsSettings, YesNoTexts) {
  const struct {
    const char* text;
    int want;
  } cases[] = {{"yes", 1},  {"YES", 1}, {"Yes", 1}, {"y", 1},    {"Ye", 1},   {"", 1},
               {"    ", 1}, {"no", 0},  {"No", 0},  {" yes", 0}, {"yesx", 0}, {"nyes", 0}};
  for (const auto& c : cases) {
    // Starting from -1, which is neither answer, shows up a call that leaves v unset.
    int v = -1;
    kavros::yes_to_int(c.text, v);
    EXPECT_EQ(v, c.want) << '"' << c.text << '"';
  }
  // The stored word is four characters long, with a trailing blank, and must still be so after the
  // calls.
  EXPECT_EQ(sv::yes, "yes ");
}

TEST(LibsSettings, ExampleFileGivesItsKnownValuesWithTheOffsetAddedOncePerPass) {
  const std::string text = example_settings();
  // The parse adds this offset to the wavelength bounds it reads, so it has to be set first.
  sv::offsetwavelength = 0.2;
  // The second pass starts from bounds that already carry the offset. They must be read afresh
  // from the text: adding to the stored value would give kAlBegin + 0.4.
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_TRUE(kavros::parse_libs_ini_file2(text, "ini").ok);
    EXPECT_DOUBLE_EQ(sv::first_begin, kAlBegin + 0.2);
    EXPECT_DOUBLE_EQ(sv::second_end, kFeEnd + 0.2);
    EXPECT_DOUBLE_EQ(sv::third_begin, kZnBegin + 0.2);
  }
  // The state outlives the test, and an offset left here would shift the bounds that later tests
  // parse.
  sv::offsetwavelength = 0;
  EXPECT_EQ(sv::nb_sites_min, kLibsSitesMin);
  EXPECT_EQ(sv::tolerance, kLibsTolerance);
  EXPECT_EQ(sv::number_shots_min, kLibsShotsMin);
  EXPECT_EQ(sv::number_of_reference_sample, kLibsReferenceSamples);
  EXPECT_EQ(sv::number_of_samples_sites, kLibsSites);
  EXPECT_EQ(sv::number_of_samples_shots_done, kLibsShotsDone);
  EXPECT_EQ(sv::number_of_samples_shots_keep, kLibsShotsKeep);
  for (int r = 1; r <= 6; ++r) {
    // State arrays count from 1 and the example data from 0, hence r - 1.
    EXPECT_DOUBLE_EQ(sv::calibration_reference_first(r), kLibsAl[static_cast<std::size_t>(r - 1)]);
    EXPECT_DOUBLE_EQ(sv::calibration_reference_second(r), kLibsFe[static_cast<std::size_t>(r - 1)]);
    // Of the six references only 4, 5 and 6 are in use, for Al and Fe alike.
    EXPECT_EQ(sv::ind_calib_used_al(r), r >= 4 ? 1 : 0);
    EXPECT_EQ(sv::ind_calib_used_fe(r), r >= 4 ? 1 : 0);
    EXPECT_EQ(sv::measure_at_location(r), 1);
  }
  EXPECT_EQ(sv::sel_al, 2);
  EXPECT_EQ(sv::sel_fe, 1);
  // This is exactly what 255.4 becomes in single precision, about 6e-6 below the double, so the
  // exact comparison also fixes the precision of the value.
  EXPECT_EQ(sv::fourth_begin, 255.399993896484375);
  EXPECT_EQ(sv::fourth_end, 256.20001220703125);
}

TEST(LibsSettings, FixedColumnsOfOneLine) {
  const std::string text = example_settings();
  // Without a point an F15.8 field is scaled; lines past 84 are not read;
  // lines 83 and 84 never change the laws; the Fe yes/no field starts one
  // column later than the Al one.
  std::string t = with_line(text, 43, padded("First_Begin", 14, "            395"));
  t = with_line(t, 83, padded("Mode", 29, "   7"));
  t = with_line(t, 84, padded("Mode", 30, "   9"));
  // The "yes" is put at column 25, where an Al field would begin. The Fe field opens one column
  // later and sees only "es", which is no beginning of "yes", so reference 6 reads as 0 although
  // the example file has it at 1.
  t = with_line(t, 80, padded("Use_Reference_6_Second", 25, "yes"));
  t += "x\nx\nx\nx\nx\nnot read at all\n";
  ASSERT_TRUE(kavros::parse_libs_ini_file2(t, "ini").ok);
  // The 15 columns hold 395 without a point, so the eight implied decimals apply: 395 / 10^8 =
  // 0.00000395. The value also relies on offsetwavelength being 0.
  EXPECT_DOUBLE_EQ(sv::first_begin, 0.00000395);
  EXPECT_EQ(sv::sel_al, 2);
  EXPECT_EQ(sv::sel_fe, 1);
  EXPECT_EQ(sv::calibration_fit_mode_first, 2);
  EXPECT_EQ(sv::ind_calib_used_fe(6), 0);
  // Blanks inside an I field are ignored.
  ASSERT_TRUE(kavros::parse_libs_ini_file2(with_line(text, 34, padded("Done", 31, " 2  0 ")), "ini").ok);
  // With the blanks of " 2  0 " dropped, the digits join to 20.
  EXPECT_EQ(sv::number_of_samples_shots_done, 20);
}

// Each case spoils one thing in an otherwise good text: a file that ends early is refused at the
// first absent line (61 after 60), letters or two points do not read as a number, and zero sites
// or zero shots are out of range.
TEST(LibsSettings, RefusalsNameFileLineAndField) {
  const std::string text = example_settings();
  const struct {
    std::string text;
    const char* want;
  } cases[] = {
      {first_lines(text, 60), "line 61"},
      {with_line(text, 32, padded("Sites", 26, "ab")), "line 32, field number_of_samples_sites"},
      {with_line(text, 32, padded("Sites", 26, "   0")), "number_of_samples_sites"},
      {with_line(text, 34, padded("Done", 31, "     0")), "number_of_samples_shots_done"},
      {with_line(text, 35, padded("Keep", 31, "    21")), "number_of_samples_shots_keep"},
      {with_line(text, 61, padded("Ref", 33, "  1.2.3")), "calibration_reference_1_second"},
  };
  for (const auto& c : cases) {
    // The text is parsed from memory; the second argument only supplies the name that the message
    // must carry.
    const kavros::Status st = kavros::parse_libs_ini_file2(c.text, "Bath/LIBSCalibrationSolide.ini");
    EXPECT_FALSE(st.ok) << c.want;
    EXPECT_NE(st.message().find(c.want), std::string::npos) << st.message();
    EXPECT_NE(st.message().find("Bath/LIBSCalibrationSolide.ini"), std::string::npos);
  }
}

// No "go" is fed. A refusal has to return before libs_pause is reached, since the pause ends the
// program on other input.
TEST(LibsSettings, MissingFileIsRefusedBeforeThePause) {
  libs_test::LibsTree tree;
  // The fixture creates the root but no "none" folder inside it, so the path cannot exist.
  sv::ini_file = (tree.root / "none" / "LIBSCalibrationSolide.ini").string();
  kolva_test::CaptureStdout out;
  EXPECT_FALSE(kavros::read_libs_ini_file2().ok);
  EXPECT_NE(out.finish().find("?? "), std::string::npos);
}

TEST(LibsSettings, OlderLayout) {
  std::string t;
  // Starts from 53 blank lines and fills only four, so the parse must also accept blank fields in
  // the others.
  for (int i = 1; i <= 53; ++i) t += "\n";
  t = with_line(t, 13, padded("Noise", 20, "  12"));
  t = with_line(t, 27, padded("Sites", 26, "   3"));
  t = with_line(t, 38, padded("First_Begin", 14, "394.5"));
  t = with_line(t, 53, padded("Ref", 33, "0.25"));
  ASSERT_TRUE(kavros::parse_libs_ini_file(t, "old").ok);
  EXPECT_EQ(sv::black_noise_level, 12);
  EXPECT_EQ(sv::number_of_samples_sites, 3);
  // The number has its own point, so no implied decimals are applied, unlike the 395 of the newer
  // layout's test.
  EXPECT_DOUBLE_EQ(sv::first_begin, 394.5);
  EXPECT_DOUBLE_EQ(sv::calibration_reference_c_second, 0.25);
  EXPECT_FALSE(kavros::parse_libs_ini_file(first_lines(t, 40), "old").ok);
}

// The answer must be exactly "go"; another case, a leading blank, an empty line or a further word
// ends the program with status 0. In the end-of-input case the std::exit(0) after the pause gives
// a pause that returned a status of 0, which the predicate refuses.
TEST(LibsPause, OnlyGoResumes) {
  kolva_test::feed_stdin("go\n");
  kavros::libs_pause();  // returns
  for (const char* answer : {"GO\n", " go\n", "\n", "go on\n"}) {
    // EXPECT_EXIT runs the statement in a child process, so neither the exit nor the fed input
    // reaches the test itself.
    EXPECT_EXIT(
        {
          kolva_test::feed_stdin(answer);
          kavros::libs_pause();
        },
        testing::ExitedWithCode(0), "")
        << answer;
  }
  // End of input is no answer: the program stops with a fault status.
  EXPECT_EXIT(
      {
        kolva_test::feed_stdin("");
        kavros::libs_pause();
        std::exit(0);
      },
      [](int st) { return WIFEXITED(st) && WEXITSTATUS(st) != 0; }, "End of input");
}

// A field counts only when a comma closes it, and entries are numbered by line. In the first text
// the blank line takes the third place and Zn does not get in.
TEST(LibsConfig, PeakSearchEntries) {
  kolva_test::CaptureStdout out;
  // Four lines with a blank after the second: three entries, the third empty.
  ASSERT_TRUE(kavros::parse_peak_search("Al,394.40,396.15,\nFe,259.94,\n\nZn,307.59,\n", "ps").ok);
  ASSERT_EQ(sv::number_elements, 3);
  // Labels are stored with a blank in front and at most three letters, so "Alum" further down
  // becomes " Alu".
  EXPECT_EQ(sv::libs_element(1), " Al");
  EXPECT_DOUBLE_EQ(sv::peak_position(1, 1), 394.40);
  EXPECT_DOUBLE_EQ(sv::peak_position(1, 2), 396.15);
  EXPECT_EQ(sv::libs_element(2), " Fe");
  EXPECT_EQ(sv::c_libs_element(3), "");
  EXPECT_EQ(sv::peak_position(3, 1), 0.0);
  // Without its last comma the last number is not read; an empty field
  // leaves its place; a long label and a sixth number are named and cut.
  ASSERT_TRUE(kavros::parse_peak_search("Al,394.40,396.15\nZn,,2,\nAlum,1,2,3,4,5,6,\n", "ps").ok);
  EXPECT_DOUBLE_EQ(sv::peak_position(1, 1), 394.40);
  // The first text had put 396.15 here. Reading 0.0 shows that an unclosed number is dropped and
  // that the positions are cleared between parses.
  EXPECT_EQ(sv::peak_position(1, 2), 0.0);
  EXPECT_EQ(sv::peak_position(2, 1), 0.0);
  EXPECT_EQ(sv::peak_position(2, 2), 2.0);
  EXPECT_EQ(sv::libs_element(3), " Alu");
  EXPECT_EQ(sv::peak_position(3, 5), 5.0);
  // Finishing the capture returns what was printed so far, so it has to follow the parse that
  // complains.
  const std::string said = out.finish();
  EXPECT_NE(said.find("?? ps: line 3, label \"Alum\""), std::string::npos) << said;
  EXPECT_NE(said.find("6 numbers, the first 5 kept"), std::string::npos) << said;
  EXPECT_FALSE(kavros::parse_peak_search("Al,3x4,\n", "ps").ok);
  // No file: no entries.
  ASSERT_TRUE(kavros::parse_peak_search("", "ps").ok);
  EXPECT_EQ(sv::number_elements, 0);
}

// The number of flag lines in the middle is not in the text but comes from number_elements, which
// places the offset line after them. With 0 entries the two "h" lines simply follow each other.
// The cases also show a label cut at a blank or a slash, a skipped blank line, and a unit after
// the offset.
TEST(LibsConfig, CalibConfigFollowsTheNumberOfEntries) {
  const struct {
    int entries;
    std::string text;
    std::string label;
    double offset;
  } cases[] = {
      {3, "h\nexample\nh\n1\nh\n    Al   1\n    Fe   0\n    Zn   1\nh\n0.15 nm\n", "example", 0.15},
      {5, "h\ntwo words\nh\n\n6\nh\n1\n1\n1\n1\n1\nh\n-0.05\n", "two", -0.05},
      {0, "h\nlab/el\nh\n3\nh\nh\n0.5\n", "lab", 0.5},
  };
  for (const auto& c : cases) {
    sv::number_elements = c.entries;
    // An earlier test may have left the array with another size; it must match the number of
    // entries before the parse fills it.
    sv::peak_selected.release();
    sv::peak_selected.allocate(c.entries);
    const kavros::Status st = kavros::parse_config_ini(c.text, "cfg");
    ASSERT_TRUE(st.ok) << st.message();
    EXPECT_EQ(sv::result_folder_name, c.label);
    EXPECT_DOUBLE_EQ(sv::offsetwavelength, c.offset);
  }
  sv::number_elements = 3;
  sv::peak_selected.release();
  sv::peak_selected.allocate(3);
  // Method 6 was accepted above and 7 is refused, which fixes the upper limit. A refusal names its
  // field, with the 1-based entry for a flag.
  EXPECT_EQ(kavros::parse_config_ini("h\nx\nh\n7\nh\n1\n1\n1\nh\n0\n", "cfg").field, "method_average");
  EXPECT_EQ(kavros::parse_config_ini("h\nx\nh\n1\nh\n         1\n         z\n", "cfg").field,
            "peak_selected 2");
  // The text ends after the last "h", so the offset line is absent.
  EXPECT_FALSE(kavros::parse_config_ini("h\nx\nh\n1\nh\n1\n1\n1\nh\n", "cfg").ok);
  sv::offsetwavelength = 0;
}

// A refused file must not leave the choices half changed. In the nan and -inf cases all three
// flags read well as 1, yet the 5s have to survive, so flags are stored only once the offset has
// been accepted too.
TEST(LibsConfig, RefusalKeepsThePeakChoicesAndNumbersMustBeFinite) {
  sv::number_elements = 3;
  sv::peak_selected.release();
  sv::peak_selected.allocate(3);
  for (int i = 1; i <= 3; ++i) sv::peak_selected(i) = 5;
  sv::offsetwavelength = 0.25;
  const struct {
    std::string text;
    std::string field;
  } cases[] = {
      {"h\nx\nh\n1\nh\n         1\n         z\n", "peak_selected 2"},
      {"h\nx\nh\n1\nh\n1\n1\n1\nh\nnan\n", "offsetwavelength"},
      {"h\nx\nh\n1\nh\n1\n1\n1\nh\n-inf\n", "offsetwavelength"},
  };
  for (const auto& c : cases) {
    const kavros::Status st = kavros::parse_config_ini(c.text, "cfg");
    EXPECT_FALSE(st.ok) << c.text;
    EXPECT_EQ(st.field, c.field) << st.message();
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(sv::peak_selected(i), 5) << c.text;
    EXPECT_EQ(sv::offsetwavelength, 0.25);
  }
  for (int i = 1; i <= 4; ++i) sv::dtb_wlength_nist(i) = 1;
  const kavros::Status db =
      kavros::parse_database("Al   308.215\nAl2  NaN\nFe   259.94\nZn   307.59\n", "db");
  EXPECT_EQ(db.field, "dtb_wlength_nist 2") << db.message();
  // The first line reads well as 308.215, but the NaN in the second refuses the whole file, so the
  // old 1 stays.
  EXPECT_EQ(sv::dtb_wlength_nist(1), 1);
  sv::offsetwavelength = 0;
}

TEST(LibsConfig, DatabaseAndPotSample) {
  ASSERT_TRUE(
      kavros::parse_database("Al   308.215\nAl2  309.271\nFe   259.94\nZn     307590\nmore\n", "db").ok);
  EXPECT_DOUBLE_EQ(sv::dtb_wlength_nist(1), 308.215);
  // Without a point the field has three implied decimals: 307590 becomes 307.590. The fifth line,
  // "more", is ignored, while a file with a single line is refused.
  EXPECT_DOUBLE_EQ(sv::dtb_wlength_nist(4), 307.590);
  EXPECT_FALSE(kavros::parse_database("Al   308.215\n", "db").ok);
  // Three samples of a title, an Al and a Fe line, then two closing lines. The 125 has no point
  // and takes six implied decimals, giving 0.000125.
  const std::string pot =
      "p1\nAl       0.18\nFe             125\np2\nAl       0.2\nFe       0.03\np3\nAl       0.22\n"
      "Fe       0.028\nn\n1 2 3\n";
  ASSERT_TRUE(kavros::parse_pot_sample(pot, "pot").ok);
  EXPECT_DOUBLE_EQ(sv::conc_real_al(1), 0.18);
  EXPECT_DOUBLE_EQ(sv::conc_real_fe(1), 0.000125);
  EXPECT_DOUBLE_EQ(sv::conc_real_fe(3), 0.028);
  // Nine lines hold all three samples but not the two closing lines, and that alone is enough for
  // a refusal.
  const kavros::Status st = kavros::parse_pot_sample(first_lines(pot, 9), "pot");
  EXPECT_FALSE(st.ok);
  EXPECT_NE(st.message().find("pot"), std::string::npos);
}

TEST(LibsConfig, FilesOfTheExampleRoot) {
  libs_test::LibsTree tree;
  tree.copy_example();
  sv::foldername = tree.root.string() + "/";
  // The peak search comes first because its entry count tells the configuration parse how many
  // flag lines to expect.
  ASSERT_TRUE(kavros::read_peak_search().ok);
  EXPECT_EQ(sv::number_elements, kLibsPeakEntries);
  ASSERT_TRUE(kavros::read_config_ini().ok);
  EXPECT_EQ(sv::result_folder_name, kLibsLabel);
  EXPECT_EQ(sv::method_average, kLibsMethod);
  EXPECT_EQ(sv::offsetwavelength, kLibsOffset);
  ASSERT_TRUE(kavros::read_database().ok);
  EXPECT_DOUBLE_EQ(sv::dtb_wlength_nist(2), kNistLines[1]);
  sv::file_pot_sample = (tree.root / kLibsFolder / "potSample.txt").string();
  ASSERT_TRUE(kavros::read_pot_sample().ok);
  EXPECT_DOUBLE_EQ(sv::conc_real_fe(2), kPotFe[1]);
  // A missing Config file is refused, naming it.
  fs::remove(tree.root / "Config" / "SimpleDatabase.txt");
  // Capture starts only now, so the text checked holds the complaint about the removed file and
  // nothing from the reads before.
  kolva_test::CaptureStdout out;
  EXPECT_FALSE(kavros::read_database().ok);
  EXPECT_NE(out.finish().find("?? " + (tree.root / "Config" / "SimpleDatabase.txt").string()),
            std::string::npos);
}

}  // namespace
