// Audio export: the tone script and the sound files made with the real sox,
// lame and sh.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "core/files.h"
#include "core/format.h"
#include "core/process.h"
#include "core/scratch.h"
#include "measurement/zupelbox_sound.h"

namespace {

namespace fs = std::filesystem;

// Picks out the script lines that synthesize a tone. Searching with rfind from position 0 matches
// a prefix alone, so the loop and other shell lines do not count.
std::vector<std::string> tone_lines(const std::string& script) {
  std::vector<std::string> t;
  for (const auto& l : kolva_test::split_lines(script))
    if (l.rfind("$input -t s32 - synth ", 0) == 0) t.push_back(l);
  return t;
}

TEST(SoundExport, ToneScriptLinesAndItsSoundFiles) {
  kolva_test::TempTree tree;
  const std::vector<std::string> fname = {"./tones.sh", "it's tone"};
  rt::Array1<double> x, y, z;
  x.allocate(6);
  y.allocate(6);
  z.allocate(6);
  for (int i = 1; i <= 6; ++i) {
    x(i) = i * 0.5;  // tones of 0.05 s
    y(i) = 10.0 * i;
    z(i) = 5.0;      // constant: its lowest note
  }
  // Five waveforms: no tone line.
  zupelbox::sound(x, y, z, 5, fname);
  EXPECT_TRUE(tone_lines(tree.read("tones.sh")).empty());
  zupelbox::sound(x, y, z, 6, fname);
  const std::string script = tree.read("tones.sh");
  const auto tones = tone_lines(script);
  ASSERT_EQ(tones.size(), 1u);
  // y runs from 10 to 60 and waveform 2 has 20, so its share is (20 - 10) / 50 = 0.2 and the note
  // is 1000 + 7000 * 0.2 = 2400.
  const float ynote = 1000.0f + 7000.0f * (10.0f / 50.0f);  // waveform 2 of 10..60
  // The expected text is cut to the length of the line found, so the comparison covers no more
  // characters than the script line has.
  EXPECT_EQ(tones[0], rt::fmt("('$input -t s32 - synth ',F15.8,' sine ',F15.8,'  sin ',F15.8,' ','   $options "
                              ">> tmp.s32')",
                              0.05, ynote, 50.0f)
                          .substr(0, tones[0].size()));
  // The name holds an apostrophe and a blank. Unquoted, sh would open a string at the apostrophe
  // and the loop would not parse.
  EXPECT_NE(script.find("  for f in " + rt::shell_quote("it's tone") + " " + rt::shell_quote("it's tone") + "; do"),
            std::string::npos);
  rt::RunOptions opt;
  opt.stdout_file = "sh_out.txt";
  // Error output joins the same file, so a failing script shows its messages in the assertion
  // text.
  opt.stderr_to_stdout = true;
  ASSERT_EQ(rt::run({"sh", "./tones.sh"}, opt), 0)
      << tree.read("sh_out.txt");
  EXPECT_TRUE(fs::exists("01-it's tone.wav")) << tree.read("sh_out.txt");
  EXPECT_TRUE(fs::exists("02-it's tone.wav"));
  EXPECT_TRUE(fs::exists("01-it's tone.png")) << "spectrogram of the first file";
  EXPECT_NE(tree.read("tones.sh.log").find("02-it's tone.wav"), std::string::npos);
}

TEST(SoundExport, Sound1MakesWavMp3AndTheSpectrogramOfACopy) {
  kolva_test::TempTree tree;
  ASSERT_EQ(rt::run({"sox", "-n", "-r", "8000", "-c", "1", rt::scratch("tmp/other.wav"), "synth", "0.3",
                     "sine", "440"}),
            0);
  std::vector<std::string> fname(30);
  // The caller's own sound file, made above. It lies beside the temporary files of slots 15 and 16
  // but, unlike them, must outlive the call.
  fname[13] = rt::scratch("tmp/other.wav");
  fname[14] = "./Zupel/analysis/Waveform_fft/run.mp3";
  fname[15] = rt::scratch("tmp/run.dat");
  fname[16] = rt::scratch("tmp/run.wav");
  fname[20] = "./Zupel/analysis/Waveform_fft/spectrogram.png";
  const int sc = 2048, nwf = 4;
  rt::RowArray2<double> w;
  w.allocate(nwf, sc);
  // The row number j shifts the phase, so the four waveforms differ, while the factor 0.5 keeps
  // each sample between -0.5 and 0.5.
  for (int j = 1; j <= nwf; ++j)
    for (int k = 1; k <= sc; ++k) w(j, k) = 0.5 * std::sin(0.3 * k + j);
  const std::string out = kolva_test::run_fed("", [&] { zupelbox::sound1(fname, w, 1, 4, sc); });
  EXPECT_NE(out.find(" >>  Sample Rate 10400"), std::string::npos);
  EXPECT_TRUE(fs::exists("Zupel/analysis/Waveform_fft/run.wav")) << out;
  EXPECT_TRUE(fs::exists(fname[14]));
  EXPECT_GT(fs::file_size(fname[14]), 0u);
  EXPECT_TRUE(fs::exists(fname[20])) << out;
  EXPECT_TRUE(fs::exists(fname[13])) << "the caller's sound file stays";
  EXPECT_FALSE(fs::exists(fname[15]));
  EXPECT_FALSE(fs::exists(fname[16]));
  EXPECT_FALSE(fs::exists("01-silence.png"));
}

}  // namespace
