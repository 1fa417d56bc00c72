// Installation settings: "key = value" lines of ./lib/kolva_settings.txt.
#include <gtest/gtest.h>

#include "common/test_tree.h"
#include "core/settings.h"

namespace {

TEST(Settings, KeysCommentsAndMissingFile) {
  kolva_test::TempTree tree;
  EXPECT_EQ(rt::setting(rt::kSupportContact), "");  // shipped empty
  tree.write(
      "lib/kolva_settings.txt",
      "# support_contact = commented\n  support_contact =  help@example.org \r\nother=1\nbroken line\n");
  EXPECT_EQ(rt::setting(rt::kSupportContact), "help@example.org");
  EXPECT_EQ(rt::setting("other"), "1");
  EXPECT_EQ(rt::setting("broken line"), "");
  // Tabs around a key or a value are layout, as blanks are.
  tree.write("lib/kolva_settings.txt", "\tpython_interpreter\t=\t/usr/bin/python3\t\n");
  EXPECT_EQ(rt::setting(rt::kPythonInterpreter), "/usr/bin/python3");
  std::filesystem::remove("lib/kolva_settings.txt");
  EXPECT_EQ(rt::setting("other"), "");
  EXPECT_FALSE(std::filesystem::exists("lib/kolva_settings.txt"));
}

TEST(Settings, TheRecordedInterpreterWithoutItsLayout) {
  kolva_test::TempTree tree;
  std::filesystem::remove("lib/kolva_settings.txt");
  const struct {
    const char* recorded;
    const char* want;
  } cases[] = {{"\t/usr/bin/python3 \t\nrest\n", "/usr/bin/python3"},
               // A line of a tab records no interpreter: it was taken as the name "\t".
               {"\t\n", "python"},
               {"", "python"}};
  for (const auto& c : cases) {
    tree.write("lib/kolva_python.txt", c.recorded);
    EXPECT_EQ(rt::python_interpreter(), c.want) << c.recorded;
  }
}

}  // namespace
