// What the runtime's text readers take otherwise than a file seems to say: a
// leading byte-order mark is dropped by every line reader, and a data line
// with decimal commas or more numbers than its header names is found with
// what free format reads from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/files.h"
#include "core/format.h"
#include "core/misread.h"
#include "core/text_lines.h"

namespace {

const std::string kMark = "\xEF\xBB\xBF";

TEST(ByteOrderMark, EveryLineReaderDropsItBeforeTheFirstLineOnly) {
  kolva_test::TempTree tree;
  const std::string text = kMark + "1.5 2\r\n" + kMark + "3\n";
  const std::vector<std::string> want = {"1.5 2", kMark + "3"};
  ASSERT_TRUE(rt::write_file("t.txt", text));

  EXPECT_EQ(rt::read_lines("t.txt").value(), want);
  rt::LineReader reader("t.txt");
  std::vector<std::string> got;
  for (std::string s; reader.next(s);) got.push_back(s);
  EXPECT_EQ(got, want);

  rt::LinesSource src(text);
  got.clear();
  for (std::string s; src.next(s);) got.push_back(s);
  EXPECT_EQ(got, want);

  std::size_t at = 0;
  std::string_view line;
  got.clear();
  while (rt::next_line(text, at, line)) got.emplace_back(line);
  EXPECT_EQ(got, want);

  // A free-format read of the first number no longer meets the mark.
  rt::LinesSource numbers(text);
  double a = 0, b = 0;
  EXPECT_EQ(rt::readl(numbers, a, b), 0);
  EXPECT_EQ(a, 1.5);
  EXPECT_EQ(b, 2);
  // A mark alone is an empty text; the bytes of a file as such keep it.
  EXPECT_FALSE(rt::LinesSource(kMark).next(got[0]));
  EXPECT_EQ(rt::read_file("t.txt").value(), text);
}

TEST(MisreadLines, DecimalCommasAndExtraNumbersAreFoundWithWhatIsRead) {
  struct Case {
    const char* line;
    std::size_t named;
    const char* read;  // "" when the line reads as it seems
  };
  const Case cases[] = {
      {"1 31,391318 0,2100", 3, "1 | 31 | 391318"},
      {"0,000 900,00 116,1002", 3, "0 | 0 | 900"},
      {"1,5\t2,5", 2, "1 | 5"},
      {"12,5 7", 0, "12 | 5 | 7"},
      {"1 2 3 4", 3, "1 | 2 | 3"},
      {"1 2 3 4 abc", 3, "1 | 2 | 3"},
      // Lists with commas, and lines that read as they seem.
      {"1.5,2.5,3.5", 3, ""},
      {"1,2,3", 3, ""},
      {"1.5,2 3", 3, ""},
      {"1, 2, 3", 3, ""},
      {"1e3,5 2", 3, ""},
      {"1 2 3", 3, ""},
      {"1 2", 3, ""},
      {"1 2 3 4", 0, ""},
      {"Time,Temp 1", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(rt::misread_values(c.line, c.named), c.read);
  }
  EXPECT_TRUE(rt::comma_between_digits("1,5"));
  EXPECT_TRUE(rt::comma_between_digits(" 1.2,3 "));
  EXPECT_FALSE(rt::comma_between_digits("1, 5"));
  EXPECT_FALSE(rt::comma_between_digits(",5"));
}

TEST(MisreadLines, OneNoteNamesTheFirstSuchLineOfAFile) {
  rt::MisreadLines seen(3);
  seen.look(2, "1 2 3");
  EXPECT_FALSE(seen.found());
  EXPECT_EQ(seen.note("g.txt"), "");
  seen.look(3, "2 31,391318 0,2100");
  seen.look(4, "1 2 3 4 5");
  EXPECT_EQ(seen.note("g.txt"), "?? g.txt line 3: \"2 31,391318 0,2100\" is read as 2 | 31 | 391318 (a decimal comma?)");
  rt::MisreadLines extra(2);
  extra.look(5, "1 2 3 " + std::string(100, '4'));
  const std::string note = extra.note("h.txt");
  EXPECT_EQ(note.rfind("?? h.txt line 5: \"1 2 3 4444", 0), 0u) << note;
  EXPECT_NE(note.find("...\" is read as 1 | 2 (more numbers than the header names)"), std::string::npos) << note;
}

}  // namespace
