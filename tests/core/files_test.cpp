// Result files are written complete or not at all, and never through a
// symbolic link out of the folder they belong to.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/file_limit.h"
#include "common/test_tree.h"
#include "core/files.h"
#include "core/units.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::CaptureStdout;
using kolva_test::TempTree;

std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> v;
  for (const auto& e : fs::directory_iterator(dir)) v.push_back(e.path().filename().string());
  std::sort(v.begin(), v.end());
  return v;
}

TEST(AtomicWriter, ReplacesWholeFileAndLeavesNoTemporary) {
  TempTree tree;
  fs::create_directory("d");
  ASSERT_TRUE(rt::write_file("d/t.txt", "old\n"));
  {
    rt::AtomicWriter out("d/t.txt", true);
    out.line("a").put("b\nc");
    EXPECT_EQ(*rt::read_file("d/t.txt"), "old\n");  // nothing visible before the commit
    EXPECT_TRUE(out.commit());
  }
  EXPECT_EQ(*rt::read_file("d/t.txt"), "a\r\nb\r\nc");
  EXPECT_EQ(names_in("d"), std::vector<std::string>{"t.txt"});
  {
    rt::AtomicWriter dropped("d/t.txt");
    dropped.line("never committed");
  }
  EXPECT_EQ(*rt::read_file("d/t.txt"), "a\r\nb\r\nc");
  EXPECT_EQ(names_in("d"), std::vector<std::string>{"t.txt"});
  // Large pieces and small ones in any order keep their bytes and order.
  std::string big;
  for (int i = 0; i < 30000; ++i) big += std::to_string(i) + ",";
  {
    rt::AtomicWriter out("d/t.txt");
    out.put("head\n").put(big).put("tail");
    EXPECT_TRUE(out.commit());
  }
  EXPECT_EQ(*rt::read_file("d/t.txt"), "head\n" + big + "tail");
  rt::AtomicWriter nowhere("missing/t.txt");
  EXPECT_FALSE(nowhere.commit());
  EXPECT_NE(nowhere.error().find("missing/t.txt"), std::string::npos);
}

// A disk that fills up part-way: the old file stays whole, no partial file
// or temporary is left, and the failure names the file.
TEST(AtomicWriter, WriteFailingPartWayKeepsOldFile) {
  TempTree tree;
  fs::create_directory("d");
  const std::string old(100, 'o');
  ASSERT_TRUE(rt::write_file("d/t.txt", old));
  const int status = kolva_test::with_file_size_limit(4096, [] {
    rt::AtomicWriter out("d/t.txt");
    for (int i = 0; i < 20000; ++i) out.line("a line of the table that will not fit");
    const bool ok = out.commit();
    const bool named = out.error().find("d/t.txt") != std::string::npos;
    return ok ? 1 : named ? 0 : 2;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(*rt::read_file("d/t.txt"), old);
  EXPECT_EQ(names_in("d"), std::vector<std::string>{"t.txt"});
  EXPECT_EQ(kolva_test::with_file_size_limit(4096, [] { return rt::write_file_atomic("d/t.txt", std::string(5000, 'x')) ? 1 : 0; }), 0);
  EXPECT_EQ(*rt::read_file("d/t.txt"), old);
}

// A link in the way is refused: neither the file it points at nor the link
// changes.
TEST(AtomicWriter, LinksAreNotFollowedOutOfTheFolder) {
  TempTree tree;
  fs::create_directories("data/sub");
  fs::create_directory("outside");
  ASSERT_TRUE(rt::write_file("outside/secret.txt", "keep"));
  fs::create_symlink(fs::absolute("outside/secret.txt"), "data/t.txt");
  fs::create_directory_symlink(fs::absolute("outside"), "data/away");
  fs::create_directory_symlink(fs::absolute("data/sub"), "data/near");

  rt::AtomicWriter out("data/t.txt");
  out.line("x");
  EXPECT_FALSE(out.commit());
  EXPECT_NE(out.error().find("data/t.txt"), std::string::npos);
  EXPECT_EQ(*rt::read_file("outside/secret.txt"), "keep");
  EXPECT_TRUE(fs::is_symlink("data/t.txt"));

  struct Case {
    const char* path;
    bool allowed;
  };
  for (Case c : {Case{"data/new.txt", true}, Case{"data/sub/new.txt", true}, Case{"data/near/new.txt", true},
                 Case{"data/t.txt", false}, Case{"data/away/new.txt", false},
                 Case{"data/sub/../../outside/new.txt", false}, Case{"data/none/new.txt", false}}) {
    const std::string problem = rt::outside_folder_problem("data", c.path);
    EXPECT_EQ(problem.empty(), c.allowed) << c.path << ": " << problem;
    if (!c.allowed) {
      EXPECT_NE(problem.find(fs::path(c.path).parent_path().string()), std::string::npos) << problem;
    }
  }
  EXPECT_TRUE(rt::outside_folder_problem(fs::absolute("data/near"), "data/near/x.txt").empty());
}

// Copies and appends never go through a link: a copy over a link is refused
// and the victim keeps its bytes; a copy of a missing file names it and
// leaves the old target; an append to a link fails.
TEST(AtomicWriter, CopiesAndAppendsNeverFollowALink) {
  TempTree tree;
  fs::create_directory("d");
  ASSERT_TRUE(rt::write_file("victim.txt", "keep"));
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7);
  ASSERT_TRUE(rt::write_file_atomic("d/source.bin", bytes));

  EXPECT_EQ(rt::copy_file_atomic("d/source.bin", "d/copy.bin"), "");
  EXPECT_EQ(*rt::read_file("d/copy.bin"), bytes);
  EXPECT_NE(rt::copy_file_atomic("d/none.bin", "d/copy.bin").find("d/none.bin"), std::string::npos);
  EXPECT_EQ(*rt::read_file("d/copy.bin"), bytes);

  fs::create_symlink(fs::absolute("victim.txt"), "d/link.txt");
  EXPECT_NE(rt::copy_file_atomic("d/source.bin", "d/link.txt").find("d/link.txt"), std::string::npos);
  EXPECT_FALSE(rt::append_file("d/link.txt", "more"));
  EXPECT_EQ(*rt::read_file("victim.txt"), "keep");
  EXPECT_TRUE(fs::is_symlink("d/link.txt"));

  EXPECT_TRUE(rt::append_file("d/log.txt", "a\n"));
  EXPECT_TRUE(rt::append_file("d/log.txt", "b\n"));
  EXPECT_EQ(*rt::read_file("d/log.txt"), "a\nb\n");
  EXPECT_EQ(names_in("d"), (std::vector<std::string>{"copy.bin", "link.txt", "log.txt", "source.bin"}));
}

// Every way of writing a file refuses a symbolic link in its place: the
// file it points at keeps its bytes, the link stays a link, and what is
// refused is named.
TEST(SafeWriters, NoWriterGoesThroughALink) {
  TempTree tree;
  fs::create_directory("d");
  ASSERT_TRUE(rt::write_file_atomic("victim.txt", "keep"));
  ASSERT_TRUE(rt::write_file_atomic("d/piece.txt", "piece\n"));
  fs::create_symlink(fs::absolute("victim.txt"), "d/link.txt");
  struct Case {
    const char* what;
    std::function<bool()> write;  // true when the writer says it wrote
  };
  const std::vector<Case> cases = {
      {"write_file", [] { return rt::write_file("d/link.txt", "x\n"); }},
      {"write_file append", [] { return rt::write_file("d/link.txt", "x\n", true); }},
      {"TextWriter",
       [] {
         rt::TextWriter w("d/link.txt");
         w.line("x");
         w.close();
         return w.ok();
       }},
      {"TextWriter append",
       [] {
         rt::TextWriter w("d/link.txt", rt::TextWriter::Mode::Append);
         w.line("x");
         w.close();
         return w.ok();
       }},
      {"unit", [] { return rt::open_unit(41, "d/link.txt"); }},
      {"unit append", [] { return rt::open_unit(41, "d/link.txt", true); }},
      {"join",
       [] {
         return rt::join_files_atomic({"d/piece.txt", "d/piece.txt"}, "d/link.txt").empty();
       }},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.write()) << c.what;
    rt::close_unit(41);
    EXPECT_EQ(*rt::read_file("victim.txt"), "keep") << c.what;
    EXPECT_TRUE(fs::is_symlink("d/link.txt")) << c.what;
  }
  rt::TextWriter w("d/link.txt");
  EXPECT_NE(w.error().find("d/link.txt is a symbolic link"), std::string::npos) << w.error();
  EXPECT_EQ(rt::join_files_atomic({"d/piece.txt", "d/piece.txt"}, "d/joined.txt"), "");
  EXPECT_EQ(*rt::read_file("d/joined.txt"), "piece\npiece\n");
  EXPECT_NE(rt::join_files_atomic({"d/piece.txt", "d/none.txt"}, "d/joined.txt").find("d/none.txt"),
            std::string::npos);
  EXPECT_EQ(*rt::read_file("d/joined.txt"), "piece\npiece\n");
}

// A replaced file (TextWriter, a unit) is put in place when it is closed,
// complete: nothing shows before, and a disk that fills up part-way keeps
// the old file and says so on the console, naming it.
TEST(SafeWriters, ReplacedFilesAppearWholeOnClose) {
  TempTree tree;
  fs::create_directory("r");
  ASSERT_TRUE(rt::write_file_atomic("r/t.txt", "old\n"));
  {
    rt::TextWriter w("r/t.txt", rt::TextWriter::Mode::Replace, true);
    w.line("new");
    EXPECT_EQ(*rt::read_file("r/t.txt"), "old\n");
  }
  EXPECT_EQ(*rt::read_file("r/t.txt"), "new\r\n");
  ASSERT_TRUE(rt::open_unit(42, "r/t.txt"));
  rt::write_unit(42, "unit\n");
  EXPECT_EQ(*rt::read_file("r/t.txt"), "new\r\n");
  rt::close_unit(42);
  EXPECT_EQ(*rt::read_file("r/t.txt"), "unit\n");
  ASSERT_TRUE(rt::open_unit(42, "r/log.txt", true));
  rt::write_unit(42, "seen at once\n");
  EXPECT_EQ(*rt::read_file("r/log.txt"), "seen at once\n");
  rt::close_unit(42);

  const std::string line = "a line of the table that will not fit\n";
  for (bool unit : {false, true}) {
    CaptureStdout out;
    const int status = kolva_test::with_file_size_limit(4096, [&] {
      if (unit) {
        if (!rt::open_unit(43, "r/t.txt")) return 3;
        for (int i = 0; i < 2000; ++i) rt::write_unit(43, line);
        rt::close_unit(43);
        return 0;
      }
      rt::TextWriter w("r/t.txt");
      for (int i = 0; i < 2000; ++i) w.put(line);
      w.close();
      return w.ok() ? 1 : 0;
    });
    const std::string text = out.finish();
    EXPECT_EQ(status, 0) << unit;
    EXPECT_EQ(*rt::read_file("r/t.txt"), "unit\n") << unit;
    EXPECT_NE(text.find("?? r/t.txt cannot be written"), std::string::npos) << text;
  }
  EXPECT_EQ(names_in("r"), (std::vector<std::string>{"log.txt", "t.txt"}));
}

}  // namespace
