// Result files are written complete or not at all, and never through a
// symbolic link out of the folder they belong to.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <functional>
#include <string>
#include <vector>

#include "common/file_limit.h"
#include "common/test_tree.h"
#include "core/files.h"
#include "core/process.h"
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
    w.close();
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

fs::perms mode_of(const fs::path& p) { return fs::status(p).permissions(); }

// A replaced file keeps its mode, whichever writer replaces it; one its owner
// made read-only is not replaced, and the refusal names it.
TEST(SafeWriters, ModeIsKeptAndProtectedFilesAreNotReplaced) {
  TempTree tree;
  fs::create_directory("m");
  ASSERT_TRUE(rt::write_file_atomic("m/source.txt", "copied\n"));
  struct Case {
    const char* what;
    std::function<std::string(const fs::path&)> write;  // "" when written, else why
  };
  const std::vector<Case> cases = {
      {"write_file_atomic", [](const fs::path& p) { return rt::write_file_atomic(p, "new\n") ? "" : "failed"; }},
      {"AtomicWriter",
       [](const fs::path& p) {
         rt::AtomicWriter w(p);
         w.line("new");
         return w.commit() ? std::string() : w.error();
       }},
      {"TextWriter",
       [](const fs::path& p) {
         rt::TextWriter w(p);
         w.line("new");
         w.close();
         return w.error();
       }},
      {"copy_file_atomic", [](const fs::path& p) { return rt::copy_file_atomic("m/source.txt", p); }},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(rt::write_file_atomic("m/private.txt", "old\n"));
    fs::permissions("m/private.txt", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(c.write("m/private.txt"), "") << c.what;
    EXPECT_NE(*rt::read_file("m/private.txt"), "old\n") << c.what;
    EXPECT_EQ(mode_of("m/private.txt"), fs::perms::owner_read | fs::perms::owner_write) << c.what;

    ASSERT_TRUE(rt::write_file_atomic("m/kept.txt", "old\n"));
    fs::permissions("m/kept.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string why = c.write("m/kept.txt");
    EXPECT_NE(why, "") << c.what;
    EXPECT_EQ(*rt::read_file("m/kept.txt"), "old\n") << c.what;
    fs::permissions("m/kept.txt", fs::perms::owner_write, fs::perm_options::add);
  }
  rt::AtomicWriter w("m/kept.txt");
  fs::permissions("m/kept.txt", fs::perms::owner_write, fs::perm_options::remove);
  w.line("protected while written");
  EXPECT_FALSE(w.commit());
  EXPECT_EQ(w.error(), "m/kept.txt is write-protected (read-only for its owner); it is not replaced");
  EXPECT_EQ(*rt::read_file("m/kept.txt"), "old\n");
  EXPECT_EQ(names_in("m"), (std::vector<std::string>{"kept.txt", "private.txt", "source.txt"}));
}

// Only close() commits a replaced TextWriter: an exception or an early
// return out of the writing keeps the old, complete file.
TEST(SafeWriters, TextWriterLeftWithoutCloseKeepsTheOldFile) {
  TempTree tree;
  fs::create_directory("t");
  ASSERT_TRUE(rt::write_file_atomic("t/table.txt", "old complete table\n"));
  const auto write_rows = [](int fail_at) {
    rt::TextWriter w("t/table.txt");
    for (int i = 1; i <= 5; ++i) {
      if (i == fail_at) throw std::runtime_error("a row that does not compute");
      w.line("row " + std::to_string(i));
    }
    w.close();
  };
  EXPECT_THROW(write_rows(3), std::runtime_error);
  EXPECT_EQ(*rt::read_file("t/table.txt"), "old complete table\n");
  [] {
    rt::TextWriter w("t/table.txt");
    w.line("half");
    return;  // returns early, before close()
  }();
  EXPECT_EQ(*rt::read_file("t/table.txt"), "old complete table\n");
  EXPECT_EQ(names_in("t"), std::vector<std::string>{"table.txt"});
  write_rows(0);
  EXPECT_EQ(*rt::read_file("t/table.txt"), "row 1\nrow 2\nrow 3\nrow 4\nrow 5\n");
}

// The process id of a program that has ended.
pid_t ended_fork_pid() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return pid;
}

// The temporaries that ended programs left in a folder go at the first write
// there; those of running programs, and other names, stay.
TEST(SafeWriters, TemporariesOfEndedProgramsAreRemoved) {
  TempTree tree;
  fs::create_directory("s");
  const std::string dead = std::to_string(ended_fork_pid());
  rt::Child running = rt::start({"sleep", "30"});
  ASSERT_GT(running.pid, 0);
  const std::string live = std::to_string(running.pid);
  // Every kind a program makes beside a result: the writer's text, an image
  // being drawn, a table being written, a script's kept text, a mark,
  // montage's images.
  for (const std::string& n : {".kolva-" + dead + "-0.tmp", ".kolva-" + dead + "-7.img", ".kolva-" + dead + "-8.out",
                               ".kolva-" + dead + "-9.scr", ".kolva-" + dead + "-10.mrk", ".kolva-" + dead + "-11.png",
                               ".kolva-" + live + "-1.tmp", ".kolva-" + dead + "-x.tmp", ".kolva-" + dead + "-2.txt",
                               "kolva-" + dead + "-3.tmp"})
    tree.write("s/" + n, "left over");
  ASSERT_TRUE(rt::write_file_atomic("s/result.txt", "r"));
  rt::end(running);
  EXPECT_EQ(names_in("s"), (std::vector<std::string>{".kolva-" + dead + "-2.txt", ".kolva-" + dead + "-x.tmp",
                                                     ".kolva-" + live + "-1.tmp", "kolva-" + dead + "-3.tmp",
                                                     "result.txt"}));
}

// A writer given its data folder refuses every path that leaves it, whichever
// writer it is: the file it would have reached outside is not made, and the
// refusal names the path and, when there is one, the link that leads out.
TEST(SafeWriters, WritersGivenTheirFolderStayInIt) {
  TempTree tree;
  fs::create_directories("set/sub");
  fs::create_directory("elsewhere");
  fs::create_directory_symlink(fs::absolute("elsewhere"), "set/stat");
  fs::create_directory_symlink(fs::absolute("set/sub"), "set/near");
  ASSERT_TRUE(rt::write_file_atomic("set/piece.txt", "p\n"));
  const rt::Within set("set");
  struct Case {
    const char* what;
    std::function<bool(const fs::path&)> write;
  };
  const std::vector<Case> cases = {
      {"write_file_atomic", [&](const fs::path& p) { return rt::write_file_atomic(set, p, "x"); }},
      {"write_file append", [&](const fs::path& p) { return rt::write_file(set, p, "x", true); }},
      {"append_file", [&](const fs::path& p) { return rt::append_file(set, p, "x"); }},
      {"copy_file_atomic", [&](const fs::path& p) { return rt::copy_file_atomic(set, "set/piece.txt", p).empty(); }},
      {"join_files_atomic",
       [&](const fs::path& p) { return rt::join_files_atomic(set, {"set/piece.txt"}, p).empty(); }},
      {"TextWriter",
       [&](const fs::path& p) {
         rt::TextWriter w(set, p);
         w.line("x");
         w.close();
         return w.ok();
       }},
      {"TextWriter append",
       [&](const fs::path& p) {
         rt::TextWriter w(set, p, rt::TextWriter::Mode::Append);
         w.line("x");
         w.close();
         return w.ok();
       }},
  };
  for (const Case& c : cases) {
    for (const char* out : {"set/stat/x.txt", "set/sub/../../elsewhere/y.txt", "elsewhere/z.txt"})
      EXPECT_FALSE(c.write(out)) << c.what << " " << out;
    EXPECT_TRUE(fs::is_empty("elsewhere")) << c.what;
    EXPECT_TRUE(c.write("set/near/in.txt")) << c.what;
    EXPECT_TRUE(c.write("set/sub/in.txt")) << c.what;
    EXPECT_TRUE(c.write("set/in.txt")) << c.what;
  }
  rt::AtomicWriter w(set, "set/stat/x_Stats.txt");
  EXPECT_EQ(w.error(), "set/stat/x_Stats.txt leads outside the folder set through the symbolic link " +
                           fs::absolute("set/stat").string() + "; it is not written");
  EXPECT_EQ(rt::outside_folder_problem("set", "elsewhere/z.txt"),
            "elsewhere/z.txt lies outside the folder set; it is not written");
  // The folder itself may be reached through a link.
  fs::create_directory_symlink(fs::absolute("set"), "set_link");
  EXPECT_TRUE(rt::write_file_atomic(rt::Within("set_link"), "set_link/sub/t.txt", "x"));
}

// Whatever stands where a file is expected and is not one (a folder, a FIFO,
// a device) is refused by every reader, naming it; nothing waits or grows
// without bound. /dev/null stands for the devices: it is only read.
mode_t mode_bits(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A file made whole elsewhere (an image gnuplot drew under a temporary name)
// is put in place by the writer's rules: the caller's folder, never through
// a link, the mode of the file it replaces, a protected file refused by name,
// the earlier file kept when the new one is not made. Whatever is refused,
// the made file goes and the target stays as it was.
TEST(PlaceFile, FollowsTheWritersRules) {
  TempTree tree;
  fs::create_directories("set/maps");
  fs::create_directories("outside");
  fs::create_directory_symlink(fs::absolute("outside"), "set/linked");
  fs::create_directory_symlink(fs::absolute("outside"), "named");
  tree.write("outside/real.png", "elsewhere");
  fs::create_symlink(fs::absolute("outside/real.png"), "set/maps/link.png");
  const rt::Within set("set");
  struct Case {
    const char* what;
    std::string target;
    std::function<void()> before;  // the earlier file, when there is one
    bool with_folder;
    std::string reason;  // "" when placed
  };
  const std::vector<Case> cases = {
      {"new file", "set/maps/new.png", [] {}, true, ""},
      {"private map keeps 0600", "set/maps/private.png",
       [] {
         ASSERT_TRUE(rt::write_file_atomic("set/maps/private.png", "old"));
         fs::permissions("set/maps/private.png", fs::perms::owner_read | fs::perms::owner_write);
       },
       true, ""},
      {"protected map", "set/maps/kept.png",
       [] {
         ASSERT_TRUE(rt::write_file_atomic("set/maps/kept.png", "old"));
         fs::permissions("set/maps/kept.png", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       true, "it is write-protected (read-only for its owner)"},
      {"link at the name", "set/maps/link.png", [] {}, true, "it is a symbolic link"},
      {"folder linked out", "set/linked/a.png", [] {}, true,
       "it leads out of the folder set through the symbolic link " + fs::absolute("set/linked").string()},
      {"out of the folder", "outside/b.png", [] {}, true, "it lies outside the folder set"},
      {"linked out as named, no folder", "set/linked/c.png", [] {}, false,
       "it leads out of the folder set through the symbolic link set/linked"},
      {"a folder at the name", "set/maps", [] {}, false, "it is a folder, not a file"},
  };
  for (const Case& c : cases) {
    c.before();
    const bool existed = fs::exists(fs::symlink_status(c.target));
    const std::string earlier = existed && fs::is_regular_file(c.target) ? *rt::read_file(c.target) : "";
    const mode_t earlier_mode = existed ? mode_bits(c.target) : 0;
    const fs::path made = rt::temporary_path(fs::path(c.target).parent_path(), "img");
    tree.write(made.string(), "drawn");
    const rt::Written w = c.with_folder ? rt::place_file(set, made, c.target) : rt::place_file(made, c.target);
    EXPECT_EQ(w.reason(), c.reason) << c.what;
    EXPECT_FALSE(fs::exists(made)) << c.what;
    if (c.reason.empty()) {
      EXPECT_TRUE(w.ok()) << c.what;
      EXPECT_EQ(*rt::read_file(c.target), "drawn") << c.what;
      if (existed) {
        EXPECT_EQ(mode_bits(c.target), earlier_mode) << c.what;
      }
    } else {
      EXPECT_FALSE(w) << c.what;
      EXPECT_EQ(w.message(), c.target + " cannot be written: " + c.reason) << c.what;
      if (existed && !earlier.empty()) {
        EXPECT_EQ(*rt::read_file(c.target), earlier) << c.what;
      }
    }
  }
  EXPECT_EQ(names_in("outside"), std::vector<std::string>{"real.png"});
  EXPECT_EQ(*rt::read_file("outside/real.png"), "elsewhere");
  // Not made: the earlier file stays.
  const rt::Written none = rt::place_file(set, "set/maps/.kolva-1-1.img", "set/maps/new.png");
  EXPECT_EQ(none.reason(), "it was not made");
  EXPECT_EQ(*rt::read_file("set/maps/new.png"), "drawn");
  // An entry renamed within its folder never replaces one that is there.
  tree.write("set/a b.txt", "a");
  EXPECT_EQ(rt::rename_entry("set/a b.txt", "set/maps/new.png").reason(), "another entry stands there");
  EXPECT_TRUE(rt::rename_entry("set/a b.txt", "set/a_b.txt"));
  EXPECT_EQ(*rt::read_file("set/a_b.txt"), "a");
}

// Every writer's refusal or failure carries the reason it found, said after
// "cannot be written" on the user's line.
TEST(SafeWriters, RefusalsSayTheirReason) {
  TempTree tree;
  fs::create_directories("r/folder.txt");
  tree.write("r/kept.txt", "old");
  fs::permissions("r/kept.txt", fs::perms::owner_read);
  fs::create_symlink("kept.txt", "r/link.txt");
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"r/link.txt", "it is a symbolic link"},
      {"r/kept.txt", "it is write-protected (read-only for its owner)"},
      {"r/folder.txt", "it is a folder, not a file"},
      {"r/none/x.txt", "its folder cannot be found"},
  };
  for (const auto& [path, reason] : refused) {
    const rt::Written w = rt::write_file_atomic(path, "new");
    EXPECT_EQ(w.message(), path + " cannot be written: " + reason);
    rt::TextWriter t(path);
    t.line("new");
    t.close();
    EXPECT_EQ(t.reason(), reason) << path;
  }
  EXPECT_EQ(rt::cannot_be_written("The listing r/l.txt", "it is a symbolic link"),
            "The listing r/l.txt cannot be written: it is a symbolic link");
  // A full disk (here the file-size limit) says so.
  EXPECT_EQ(kolva_test::with_file_size_limit(
                4096,
                [] {
                  const rt::Written w = rt::write_file_atomic("r/big.txt", std::string(100000, 'x'));
                  return w.reason().starts_with("the file-size limit is reached") ? 0 : 1;
                }),
            0);
}

TEST(Readers, WhatIsNotARegularFileIsRefused) {
  TempTree tree;
  fs::create_directory("d.txt");
  ASSERT_EQ(::mkfifo("fifo.txt", 0600), 0);
  ASSERT_TRUE(rt::write_file_atomic("plain.txt", "a\r\nb\nlast"));
  fs::create_symlink(fs::absolute("plain.txt"), "link.txt");
  for (const auto& [path, what] : {std::pair<const char*, const char*>{"d.txt", " is a folder"},
                                   {"fifo.txt", " is a pipe"},
                                   {"/dev/null", " is a device"}}) {
    std::string why;
    EXPECT_FALSE(rt::read_file(path, &why)) << path;
    EXPECT_EQ(why.rfind(std::string(path) + what, 0), 0u) << why;
    why.clear();
    EXPECT_FALSE(rt::read_lines(path, &why)) << path;
    EXPECT_EQ(why.rfind(std::string(path) + what, 0), 0u) << why;
    rt::LineReader r(path);
    EXPECT_FALSE(r.ok()) << path;
    EXPECT_EQ(r.error().rfind(path, 0), 0u) << r.error();
    EXPECT_EQ(rt::count_line_feeds(path), -1) << path;
    EXPECT_EQ(rt::copy_file_atomic(path, "copy.txt").rfind(std::string(path) + what, 0), 0u) << path;
    EXPECT_NE(rt::not_a_file_problem(path), "") << path;
  }
  EXPECT_FALSE(fs::exists("copy.txt"));
  // Nor is such a thing replaced by a writer: renamed over, a FIFO or a
  // device (/dev/null) would be gone for every program that uses it.
  rt::AtomicWriter w("fifo.txt");
  w.line("x");
  EXPECT_FALSE(w.commit());
  EXPECT_EQ(w.error(), "fifo.txt is a pipe (FIFO), not a file; it is not replaced");
  EXPECT_TRUE(fs::is_fifo("fifo.txt"));
  for (const char* path : {"plain.txt", "link.txt"}) {
    EXPECT_EQ(*rt::read_file(path), "a\r\nb\nlast");
    EXPECT_EQ(*rt::read_lines(path), (std::vector<std::string>{"a", "b", "last"}));
    EXPECT_EQ(rt::count_line_feeds(path), 2);
    EXPECT_EQ(rt::not_a_file_problem(path), "");
  }
  // A missing file reads as empty, below a folder that exists.
  EXPECT_EQ(*rt::read_lines("none.txt"), std::vector<std::string>{});
  EXPECT_FALSE(rt::read_lines("none/none.txt"));
  EXPECT_FALSE(fs::exists("none.txt"));
}

}  // namespace
