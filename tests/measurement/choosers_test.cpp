// Console choosers fed with answers on standard input, end of input included.
#include <gtest/gtest.h>

#include <filesystem>

#include "measurement/zupelbox_choosers.h"
#include "common/test_tree.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::CaptureStdout;
using kolva_test::feed_stdin;

// Each row plays one dialogue against a fresh table. An answer line is taken whole with its outer
// blanks cut, so "run.txt extra" names a file that does not exist; the chooser asks again, meets
// the end of input and returns false.
TEST(Choosers, Zupelfile1) {
  kolva_test::TempTree tree;
  tree.write("Zupel/Data/run.txt", "1 2\n");
  tree.write("Zupel/Data/o'dd;name.txt", "1 2\n");
  tree.write("Zupel/Data/run file.txt", "1 2\n");
  struct Case {
    const char* what;
    std::string input;
    int pp;
    bool chosen;
    const char* name;
  } cases[] = {
      {"a name with a blank is one name", "  run file.txt \n", 0, true, "run file.txt"},
      {"the first word of it is not taken", "run.txt extra\n", 0, false, "keep"},
      {"missing name asked again", "nope.txt\nrun.txt\n", 0, true, "run.txt"},
      {"pp 1 accepts a missing name", "nope.txt\n", 1, true, "nope.txt"},
      {"empty answer", "\n", 0, false, "keep"},
      {"end of input", "", 0, false, "keep"},
      {"end of input after a missing name", "nope.txt\n", 0, false, "keep"},
      {"over-long name refused", std::string(300, 'a') + "\nrun.txt\n", 0, true, "run.txt"},
  };
  for (const auto& c : cases) {
    zupelbox::FileTable fil;
    fil(1) = "Zupel/Data";
    // A preset name shows that a refused or ended dialogue leaves fil(2) as it was.
    fil(2) = "keep";
    feed_stdin(c.input);
    CaptureStdout cap;
    const bool chosen = zupelbox::zupelfile1(fil, c.pp);
    const std::string out = cap.finish();
    EXPECT_EQ(chosen, c.chosen) << c.what;
    EXPECT_EQ(fil(2), c.name) << c.what;
    EXPECT_NE(out.find(">> Select file for analysis:"), std::string::npos);
    // The listing shows the files, odd names too, without a shell.
    EXPECT_NE(out.find("o'dd;name.txt"), std::string::npos) << out;
    // The derived names join the folder in fil(1) and the chosen name: for run.txt, fil(3) is
    // ./Zupel/Data/run.txt. With pp 1 they are set even though nope.txt does not exist.
    if (chosen) {
      EXPECT_EQ(fil(11), "dump.txt");
      EXPECT_EQ(fil(3), "./Zupel/Data/" + std::string(c.name));
      EXPECT_EQ(fil(8), "./Zupel/Data/analysis/Velo_calc/VTH_" + std::string(c.name));
    }
  }
}

// The answer is an entry's number in the listing, not its name. The chosen file comes back as name
// and path, both in fil3 and fil4 and in fil(11) and fil(12).
TEST(Choosers, Loadgleeble1) {
  kolva_test::TempTree tree;
  tree.write("Zupel/analysis/DilationCurves/T1200.d01", "x\n");
  tree.write("Zupel/analysis/DilationCurves/notes.txt", "x\n");
  tree.write("Zupel/analysis/DilationCurves/other.csv", "x\n");
  zupelbox::FileTable fil;
  fil(1) = "Zupel/analysis/DilationCurves";
  rt::Array1<std::string> fil3, fil4;
  int n = 0;
  feed_stdin("1\n");
  {
    CaptureStdout cap;
    ASSERT_TRUE(zupelbox::loadgleeble1(fil, fil3, fil4, n, 0));
    cap.finish();
  }
  // temp.txt holds the listing, each name after a tab. The .d01 and .txt names are in it, the .csv
  // is not.
  const std::string listing = tree.read("temp.txt");
  EXPECT_NE(listing.find("\tT1200.d01"), std::string::npos);
  EXPECT_NE(listing.find("\tnotes.txt"), std::string::npos);
  EXPECT_EQ(listing.find("other.csv"), std::string::npos);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(fil3(1), "T1200.d01");
  EXPECT_EQ(fil4(1), "./Zupel/analysis/DilationCurves/T1200.d01");
  EXPECT_EQ(fil(11), "T1200.d01");
  EXPECT_EQ(fil(12), fil4(1));

  // A listed entry that is no file (a dangling link): "File not found",
  // then the picker again; end of input chooses nothing.
  fs::create_symlink("nowhere", "Zupel/analysis/DilationCurves/gone.d01");
  // The link sorts between T1200.d01 and notes.txt, so 2 picks it and the 1 answers the repeated
  // question.
  feed_stdin("2\n1\n");
  CaptureStdout cap;
  EXPECT_TRUE(zupelbox::loadgleeble1(fil, fil3, fil4, n, 0));
  EXPECT_NE(cap.finish().find("File not found"), std::string::npos);
  EXPECT_EQ(fil(11), "T1200.d01");
  feed_stdin("");
  CaptureStdout cap2;
  EXPECT_FALSE(zupelbox::loadgleeble1(fil, fil3, fil4, n, 0));
  cap2.finish();
}

TEST(Choosers, Defcolstressflow) {
  kolva_test::TempTree tree;
  tree.write("flow.txt", "Time Force Diameter Length_of_the_specimen_in_mm\n1 2 3 4\n");
  rt::Array1<std::string> c;
  int x = 0, y = 0, z = 0, nc = 0;
  // The word is refused and asked again; 2, 3 and 9 then go to x, y and z in that order.
  feed_stdin("two\n2\n3\n9\n");
  CaptureStdout cap;
  ASSERT_TRUE(zupelbox::defcolstressflow("flow.txt", c, x, y, z, nc));
  const std::string out = cap.finish();
  EXPECT_EQ(nc, 4);
  EXPECT_EQ(c(2), "Force");
  // Column names are cut to 20 characters.
  EXPECT_EQ(c(4), "Length_of_the_specim");
  EXPECT_NE(out.find(" Col \x1b[1m  4\x1b[0m : \x1b[1;36mLength_of_the_specim\x1b[0m"), std::string::npos)
      << out;
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 3);
  EXPECT_EQ(z, 9);  // not compared with the column count
  // Input that ends at once and an empty line after the first column number both give up with
  // false.
  for (const char* input : {"", "1\n\n"}) {
    feed_stdin(input);
    CaptureStdout cap2;
    EXPECT_FALSE(zupelbox::defcolstressflow("flow.txt", c, x, y, z, nc)) << input;
    cap2.finish();
  }
}

// The second argument becomes 0 when the path exists and 1 when it does not. Trailing blanks are
// dropped and a folder counts as existing. Starting from -1 proves that the first call writes it.
TEST(Choosers, Testfile) {
  kolva_test::TempTree tree;
  tree.write("a/b.txt", "");
  int missing = -1;
  zupelbox::testfile("a/b.txt   ", missing);
  EXPECT_EQ(missing, 0);
  zupelbox::testfile("a", missing);
  EXPECT_EQ(missing, 0);
  zupelbox::testfile("a/c.txt", missing);
  EXPECT_EQ(missing, 1);
}

}  // namespace
