// Create Image with the real gnuplot: the image of each format and colour
// mode (type and size from imagemagick's identify), the script at gnuscript,
// the data file's columns against the chosen graph's slice, the preview, a
// run the figure writer refuses, and a title that a shell would run.
#include <gtest/gtest.h>

#include "core/process.h"
#include "daskor_output_fixture.h"

namespace {

using namespace daskor_test;

std::string identify(const fs::path& image) {
  int status = 0;
  std::string out = rt::run_capture({"identify", "-format", "%m %w %h", image.string()}, &status);
  return status == 0 ? out : "identify failed";
}

class DaskorFigureGnuplot : public DaskorOutputTest {
 protected:
  void SetUp() override {
    DaskorOutputTest::SetUp();
    load_dataset(3, 40, 3);
    EXPECT_TRUE(kt::choose(sv::ip13_m3, 2));  // graph 1: Plot XY
    EXPECT_TRUE(kt::press(sv::iparam3));      // UPDATE
  }
};

TEST_F(DaskorFigureGnuplot, ImagesOfEachFormatAndModeWithScriptDataAndPreview) {
  in_panel([&] {
    struct Case {
      int format, mode;
      const char* ext;
      const char* identified;  // "" for eps: the file's first bytes are checked
    };
    const Case cases[] = {{2, 1, ".png", "PNG 600 600"},
                          {3, 1, ".jpeg", "JPEG 600 600"},
                          {1, 1, ".eps", ""},
                          {2, 2, ".png", "PNG 600 600"}};
    ASSERT_EQ(sv::a_method, 2);
    with_wizard([&](int form) {
      EXPECT_TRUE(kt::choose(sv::ido_2, 1));
      EXPECT_TRUE(kt::choose(sv::i_fig_size1, 2));  // " 600 x  600"
      const std::string name = kt::text(sv::ido_4);
      EXPECT_EQ(name, "Fig_c2_vs_c1_2024-3-5-9h7mn3s.txt");
      int k = 0;
      for (const Case& c : cases) {
        const std::string saved = name + std::to_string(++k);
        kt::type_text(sv::ido_4, saved);
        EXPECT_TRUE(kt::choose(sv::ido_6, c.format));
        EXPECT_TRUE(kt::choose(sv::ido_272, c.mode));
        kt::clear_dialogs();
        EXPECT_TRUE(kt::press(sv::id_update_image));
        const fs::path image = figures() / (saved + c.ext);
        EXPECT_EQ(sv::figure_pre, image.string());
        ASSERT_TRUE(fs::exists(image)) << message();
        if (*c.identified != '\0') EXPECT_EQ(identify(image), c.identified) << c.ext;
        else EXPECT_EQ(rt::read_file(image).value_or("").substr(0, 4), "%!PS");
        ASSERT_EQ(kt::dialogs().size(), 1u);
        EXPECT_NE(kt::dialogs()[0].text.find("FIGURE SAVED IN  ||    " + sv::das_direc + "/P1/S1/FIGURES/" + saved),
                  std::string::npos);
        // No window opens: the summary points at the preview, or says it
        // shows PNG figures only.
        EXPECT_EQ(kt::dialogs()[0].text.find("WILL OPEN"), std::string::npos);
        EXPECT_NE(kt::dialogs()[0].text.find(std::string(c.ext) == ".png" ? "THE FIGURE IS SHOWN IN THE PREVIEW"
                                                                         : "THE PREVIEW SHOWS PNG FIGURES ONLY"),
                  std::string::npos)
            << c.ext;
        // The kit places PNG pictures: the other formats leave the preview empty.
        if (std::string(c.ext) == ".png") EXPECT_GT(inked(sv::i_image), 500) << c.mode;
        else EXPECT_EQ(inked(sv::i_image), 0) << c.ext;
        EXPECT_TRUE(kt::is_open(form));
      }
      // The script at gnuscript, and the data file holds graph 1's slice.
      const auto script = rt::read_file(fs::path(sv::das_direc + sv::gnuscript));
      ASSERT_TRUE(script.has_value()) << sv::gnuscript;
      EXPECT_NE(script->find("set term pngcairo"), std::string::npos);
      const auto lines = kolva_test::lines_of(figures() / (name + "1"));
      ASSERT_EQ(lines.size(), 41u);
      EXPECT_EQ(lines[0], " X_1  Y_1  X_2  Y_2  X_3  Y_3\r");
      for (int j = 1; j <= 40; ++j) {
        const auto v = kolva_test::numbers(lines[static_cast<size_t>(j)]);
        ASSERT_EQ(v.size(), 6u);
        for (int f = 1; f <= 3; ++f) {
          EXPECT_EQ(v[static_cast<size_t>(2 * f - 2)], sv::tflow_fmatrix(j, 1, f, 1));
          EXPECT_EQ(v[static_cast<size_t>(2 * f - 1)], sv::tflow_fmatrix(j, 2, f, 1));
        }
      }
    });
    // Reopened: the choices and texts of the last figure.
    with_wizard([&](int) {
      EXPECT_EQ(shown_item(sv::i_fig_size1), " 600 x  600");
      EXPECT_EQ(shown_item(sv::ido_272), "Black&White");
      EXPECT_EQ(kt::text(sv::ido_4), "Fig_c2_vs_c1_2024-3-5-9h7mn3s.txt4");
      EXPECT_EQ(kt::text(sv::ido_117), "           1");
    });
  });
}

// A figure that is not made keeps the earlier image of its name, and the
// line says so: a run the figure writer refuses, and one whose image does
// not fit the disk (gnuplot's files stop at 2048 bytes, as under a quota;
// gnuplot still ends with 0).
TEST_F(DaskorFigureGnuplot, RefusedRunKeepsTheEarlierImageNoBoxAndAnErasedPreview) {
  fs::create_directories("fake");
  const fs::path limited = fs::absolute("fake/gnuplot_2k");
  ASSERT_TRUE(rt::write_file(limited, "#!/bin/sh\ntrap '' XFSZ\nulimit -f 4\nexec gnuplot \"$@\"\n"));
  fs::permissions(limited, fs::perms::owner_all);
  in_panel([&] {
    with_wizard([&](int) {
      EXPECT_TRUE(kt::choose(sv::ido_2, 1));
      EXPECT_TRUE(kt::choose(sv::i_fig_size1, 1));
      kt::type_text(sv::ido_4, "fig.txt");
      EXPECT_TRUE(kt::press(sv::id_update_image));
      const fs::path image = figures() / "fig.txt.png";
      ASSERT_TRUE(fs::exists(image));
      ASSERT_GT(inked(sv::i_image), 500);
      const std::string earlier = rt::read_file(image).value_or("");
      const std::string kept = "; the earlier image " + image.string() + " is kept";
      // A line range the script cannot hold: the writer refuses.
      kt::type_text(sv::ido_117, "1.5");
      kt::clear_dialogs();
      EXPECT_TRUE(kt::press(sv::id_update_image));
      EXPECT_EQ(rt::read_file(image).value_or(""), earlier);
      EXPECT_TRUE(kt::dialogs().empty());
      EXPECT_EQ(message().rfind("?? The figure was not made", 0), 0u) << message();
      EXPECT_NE(message().find(kept), std::string::npos) << message();
      EXPECT_EQ(last_log().rfind(" ?? The figure was not made", 0), 0u);
      EXPECT_EQ(inked(sv::i_image), 0);

      // The same figure again on a disk without room for its image.
      kt::type_text(sv::ido_117, "1");
      const std::string saved = sv::gnu_direc;
      sv::gnu_direc = limited.string();
      EXPECT_TRUE(kt::press(sv::id_update_image));
      sv::gnu_direc = saved;
      EXPECT_EQ(rt::read_file(image).value_or(""), earlier);
      EXPECT_EQ(message().rfind("?? The figure was not made: gnuplot's image is not written whole", 0), 0u)
          << message();
      EXPECT_NE(message().find(kept), std::string::npos) << message();
      EXPECT_EQ(inked(sv::i_image), 0);
    });
  });
}

// The dataset's FIGURES folder is a link leading out of the dataset: the
// figure is refused in one line before anything is written behind the link.
TEST_F(DaskorFigureGnuplot, AFiguresFolderLeadingOutOfTheDatasetIsRefusedOnce) {
  const fs::path elsewhere = fs::absolute("elsewhere");
  fs::create_directories(elsewhere);
  fs::remove_all(figures());
  fs::create_directory_symlink(elsewhere, figures());
  const std::size_t before = status_log().size();
  in_panel([&] {
    with_wizard([&](int) {
      EXPECT_TRUE(kt::choose(sv::ido_2, 1));
      kt::type_text(sv::ido_4, "fig.txt");
      EXPECT_TRUE(kt::press(sv::id_update_image));
      EXPECT_EQ(message().rfind("?? The figure data file is refused: ", 0), 0u) << message();
      EXPECT_NE(message().find("through the symbolic link " + figures().string()), std::string::npos)
          << message();
    });
  });
  const auto lines = status_log();
  int refusals = 0;
  for (std::size_t k = before; k < lines.size(); ++k) refusals += lines[k].find("?? ") != std::string::npos;
  EXPECT_EQ(refusals, 1);
  EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST_F(DaskorFigureGnuplot, TitlesAndLegendsAreDrawnAsText) {
  in_panel([&] {
    with_wizard([&](int) {
      EXPECT_TRUE(kt::choose(sv::ido_2, 1));
      EXPECT_TRUE(kt::choose(sv::i_fig_size1, 1));
      kt::type_text(sv::ido_4, "quoted.txt");
      kt::type_text(sv::ido_13, "a`touch x`\"b");
      kt::type_text(sv::ido_28, "$(touch y)'");
      kt::type_text(sv::ido_14, "`touch z`");
      EXPECT_TRUE(kt::press(sv::id_update_image));
      EXPECT_EQ(identify(figures() / "quoted.txt.png"), "PNG 500 500");
    });
    for (const fs::path& dir : {tree.path(), figures(), fs::path(sv::das_direc)})
      for (const char* f : {"x", "y", "z"}) EXPECT_FALSE(fs::exists(dir / f)) << dir << f;
  });
}

}  // namespace
