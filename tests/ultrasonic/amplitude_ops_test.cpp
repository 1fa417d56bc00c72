// The amplitude operations of the Process menu on the loaded example plate,
// chosen through their menu entries: Normalize / De-Normalize and Rectify /
// De-Rectify round trips, the waveforms and the reference they leave alone,
// and the order rules (De-... before the operation, repeated presses).
#include <cmath>
#include <string>
#include <vector>

#include "brenok_fixture.h"
#include "ultrasonic/brenok_amplitude_ops.h"
#include "ultrasonic/brenok_redraw.h"

namespace {

using brenok_test::BrenokTest;
namespace sv = state_variables;

using Rows = std::vector<std::vector<double>>;

Rows rows_of(const rt::RowArray2<double>& a, long first, long last) {
  Rows r;
  for (long i = first; i <= last; ++i) {
    std::vector<double> v;
    for (long j = a.lbound(2); j <= a.ubound(2); ++j) v.push_back(a(i, j));
    r.push_back(v);
  }
  return r;
}

class AmplitudeOps : public BrenokTest {
 protected:
  // The example plate loaded; the range 2..5 shown with waveform 5 current.
  void load() {
    brenok_test::copy_example(example_data::kPlateFolder, "steel_plate",
                              {"Plate_01.ascan", "Plate.dt01", "Plate.d01", "Ref_01.ascan", "Ref.dt01"});
    ASSERT_TRUE(brenok_test::open_through_menu({"steel_plate", {"Plate_01.ascan"}, "Ref_01.ascan"}));
    ASSERT_GE(sv::nwf, 7);
    sv::imet = 1;
    sv::wstart = sv::wf1 = 2;
    sv::wend = sv::wf = 5;
    brenok::i_rectify = 0;
  }
  // Echo maxima chosen so that every division and product is exact.
  void set_maxima(double ref, std::vector<double> m) {
    sv::max_amplitude_echo_ref(1) = ref;
    for (long i = 2; i <= 5; ++i) sv::max_amplitude_echo(i) = m[i - 2];
  }
  bool press(int* entry) { return kit::test::press(*entry); }
};

TEST_F(AmplitudeOps, NormalizeDividesWhatItCanAndDeNormalizeUndoesOnlyThat) {
  in_window([&] {
    load();
    const Rows all = rows_of(sv::wave, 1, sv::nwf);
    const long r = sv::wfr;
    const Rows ref = {rows_of(sv::waver, r, r)[0], rows_of(sv::wave1r, r, r)[0],
                      rows_of(sv::wave2r, r, r)[0]};

    // De-Normalize before any Normalize: nothing to multiply.
    ASSERT_TRUE(press(&sv::i_jop50));
    EXPECT_EQ(rows_of(sv::wave, 1, sv::nwf), all);
    EXPECT_EQ(rows_of(sv::waver, r, r)[0], ref[0]);
    EXPECT_EQ(sv::status_soft, "Wavefrom denormalization completed");

    // Waveform 3 at the threshold (1e-4 in single precision) is left as it is.
    set_maxima(4.0, {0.5, static_cast<double>(1.0e-4f), 2.0, 0.25});
    ASSERT_TRUE(press(&sv::i_jop11));
    EXPECT_EQ(sv::status_soft, "Wavefrom normalization completed");
    const double m[] = {0.5, 1.0, 2.0, 0.25};  // waveform 3: not divided
    for (long i = 1; i <= sv::nwf; ++i) {
      const bool in_range = i >= 2 && i <= 5;
      const double d = in_range ? m[i - 2] : 1.0;
      for (long j = 1; j <= sv::wave.ubound(2); j += 97)
        ASSERT_EQ(sv::wave(i, j), all[i - 1][j - 1] / d) << i << " " << j;
      if (in_range) {
        EXPECT_EQ(sv::wave_norm(i), i == 3 ? 0.0 : 1.0) << i;
      }
    }
    for (long j = 1; j <= sv::waver.ubound(2); j += 97) ASSERT_EQ(sv::waver(r, j), ref[0][j - 1] / 4.0);
    for (long j = 1; j <= sv::wave2r.ubound(2); j += 97) ASSERT_EQ(sv::wave2r(r, j), ref[2][j - 1] / 4.0);

    // A second Normalize divides again; De-Normalize undoes both.
    set_maxima(2.0, {2.0, 0.0, 0.5, 4.0});
    ASSERT_TRUE(press(&sv::i_jop11));
    ASSERT_TRUE(press(&sv::i_jop50));
    EXPECT_EQ(rows_of(sv::wave, 1, sv::nwf), all);
    EXPECT_EQ(rows_of(sv::waver, r, r)[0], ref[0]);
    EXPECT_EQ(rows_of(sv::wave1r, r, r)[0], ref[1]);
    EXPECT_EQ(rows_of(sv::wave2r, r, r)[0], ref[2]);
    for (long i = 2; i <= 5; ++i) EXPECT_EQ(sv::wave_norm(i), 0.0);
    // ... and once only.
    ASSERT_TRUE(press(&sv::i_jop50));
    EXPECT_EQ(rows_of(sv::wave, 1, sv::nwf), all);

    // A reference maximum at or below the threshold divides nothing there.
    for (double small : {static_cast<double>(1.0e-4f), 0.0, -1.0}) {
      set_maxima(small, {1.0, 1.0, 1.0, 1.0});
      ASSERT_TRUE(press(&sv::i_jop11));
      EXPECT_EQ(rows_of(sv::waver, r, r)[0], ref[0]) << small;
      EXPECT_EQ(rows_of(sv::wave1r, r, r)[0], ref[1]) << small;
    }
  });
}

TEST_F(AmplitudeOps, RectifyRoundTripsAndOrderRules) {
  in_window([&] {
    load();
    const Rows all = rows_of(sv::wave, 1, sv::nwf);

    // De-Rectify before Rectify leaves the waveforms as loaded.
    ASSERT_TRUE(press(&sv::i_jop52));
    EXPECT_EQ(rows_of(sv::wave, 1, sv::nwf), all);
    EXPECT_EQ(brenok::i_rectify, 0);

    ASSERT_TRUE(press(&sv::i_jop51));
    EXPECT_EQ(brenok::i_rectify, 1);
    EXPECT_EQ(sv::status_soft, "Wavefrom rectification completed");
    for (long i = 1; i <= sv::nwf; ++i)
      for (long j = 1; j <= sv::wave.ubound(2); ++j)
        ASSERT_EQ(sv::wave(i, j), i >= 2 && i <= 5 ? std::fabs(all[i - 1][j - 1]) : all[i - 1][j - 1]);
    ASSERT_TRUE(press(&sv::i_jop52));
    EXPECT_EQ(rows_of(sv::wave, 1, sv::nwf), all);
    EXPECT_EQ(brenok::i_rectify, 0);
    EXPECT_EQ(sv::status_soft, "Wavefrom derectification completed");

    // Rectify twice: the second copy is of the rectified waveforms.
    ASSERT_TRUE(press(&sv::i_jop51));
    const Rows rectified = rows_of(sv::wave, 1, sv::nwf);
    ASSERT_TRUE(press(&sv::i_jop51));
    ASSERT_TRUE(press(&sv::i_jop52));
    EXPECT_EQ(rows_of(sv::wave, 1, sv::nwf), rectified);

    // Normalize between Rectify and De-Rectify: the copy is scaled with the
    // waveform, so De-Normalize afterwards gives the waveforms back.
    const Rows now = rows_of(sv::wave, 1, sv::nwf);
    ASSERT_TRUE(press(&sv::i_jop51));
    set_maxima(0.0, {0.5, 0.5, 0.5, 0.5});
    ASSERT_TRUE(press(&sv::i_jop11));
    ASSERT_TRUE(press(&sv::i_jop52));
    ASSERT_TRUE(press(&sv::i_jop50));
    EXPECT_EQ(rows_of(sv::wave, 1, sv::nwf), now);
  });
}

TEST_F(AmplitudeOps, NothingWithoutADatasetOrDuringAScan) {
  const auto before = sv::status_soft;
  for (int* entry : {&sv::i_jop11, &sv::i_jop50, &sv::i_jop51, &sv::i_jop52}) {
    ASSERT_TRUE(press(entry));
    EXPECT_EQ(sv::status_soft, before);
  }
  in_window([&] {
    load();
    const Rows all = rows_of(sv::wave, 1, sv::nwf);
    sv::submit_clicked = 1;
    for (int* entry : {&sv::i_jop11, &sv::i_jop51}) ASSERT_TRUE(press(entry));
    sv::submit_clicked = 0;
    EXPECT_EQ(rows_of(sv::wave, 1, sv::nwf), all);
    EXPECT_EQ(brenok::i_rectify, 0);
  });
}

}  // namespace
