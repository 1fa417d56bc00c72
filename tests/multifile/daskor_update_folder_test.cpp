// The project-list callbacks of the opening windows: the clicked project's
// datasets listed over the old list, the choice kept, "Blank(CANCEL)" and
// choices beyond the list ignored.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "multifile/files/daskor_listings.h"
#include "multifile/files/daskor_load.h"
#include "multifile/daskor_panel_fixture.h"

namespace {

using namespace daskor_test;

class DaskorUpdateFolderTest : public DaskorPanelTest {
 protected:
  void SetUp() override {
    DaskorPanelTest::SetUp();
    sv::das_direc = (tree.path() / "w").string();
    for (const char* p : {"w/Alpha/Set1", "w/Alpha/Set2", "w/Beta/Only"}) fs::create_directories(tree.path() / p);
    std::string projects;
    daskor::feed_filname_f1(sv::das_direc, projects, sv::lis1_m3);
    sv::id3_m3 = kit::wgini("FORM");
    sv::id_m3(2) = kit::wglis(sv::id3_m3, projects, 1);
    sv::id_m3(5) = kit::wgtxt(sv::id3_m3, "LIST OF DATASETS ");
    sv::id_m3(4) = kit::wglis(sv::id3_m3, "", 1);
    sv::jname.fill("");
  }
};

TEST_F(DaskorUpdateFolderTest, AProjectClickListsItsDatasetsOverTheOldList) {
  const int old_list = sv::id_m3(4);
  sv::id_lisfi2(2) = 3;
  kit::swglis(sv::id_m3(2), 2);
  daskor::update_folder(0);
  EXPECT_EQ(sv::id_lisfi2(1), 2);
  EXPECT_EQ(sv::jname(1), "Alpha");
  EXPECT_EQ(sv::jname(2), sv::das_direc + "/Alpha");
  EXPECT_FALSE(kit::test::visible(old_list));
  ASSERT_NE(sv::id_m3(4), old_list);
  const auto items = kit::test::items(sv::id_m3(4));
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0], "Blank(CANCEL)");
  EXPECT_EQ(kit::test::selected(sv::id_m3(4)), 3);
  EXPECT_EQ(sv::lis2_m3(3), "Set2");
  EXPECT_EQ(message(), " Directory " + sv::jname(2));

  // Beta has one dataset: the remembered item 3 is beyond it and counts as 1.
  kit::swglis(sv::id_m3(2), 3);
  daskor::update_folder1(0);
  EXPECT_EQ(sv::id_lisfi2(3), 3);
  EXPECT_EQ(sv::jname(1), "Beta");
  EXPECT_EQ(kit::test::selected(sv::id_m3(4)), 1);

  // Blank(CANCEL) only records the choice.
  const int list = sv::id_m3(4);
  kit::swglis(sv::id_m3(2), 1);
  daskor::update_folder(0);
  EXPECT_EQ(sv::id_lisfi2(1), 1);
  EXPECT_EQ(sv::id_m3(4), list);
  EXPECT_EQ(sv::jname(1), "Beta");
}

}  // namespace
