// zupelbox: the measured velocity of one console measurement brought onto the
// model velocity of iron. The velocity series is shifted so that it meets the
// model velocity of ferritic iron (Hill average, 15 MHz) at a temperature T1,
// and its cooling part (from the first waveform at the highest temperature
// on) is shifted once more so that it meets the heating part at T2; and the
// model velocity of every waveform is written into a table of its own.
//
// Arrays of the console measurement (1-based, nwf waveforms): t in K (C +
// 273), ti in s, ve and hve in m/s (tables in mm/us).
//
// Every search takes the first waveform that passes a strict test. A
// temperature with no waveform hotter than it (T1 or T2 at or above the
// highest temperature) is out of range like one below the measurement: the
// arrays are then left as they were.
#pragma once

#include "core/array.h"
#include "measurement/zupelbox_fractions.h"
#include "measurement/zupelbox_simulator.h"

namespace zupelbox {

// Header of the input table fil(4) in the layout offsetvelo reads and writes:
// time s, temperature C, waveform number, delay us, amplitude, velocity and
// corrected velocity mm/us, modulus GPa, centre frequency and bandwidth MHz,
// then the attenuation values dB/mm.
inline constexpr std::string_view offset_input_header =
    "Time Temperature(C) Waveform# Delay(us) Amplitude Velocity(mm_us) HVE(mm_us) E(GPa) F0(MHz) DeltaF(MHz) "
    "Att(dB_mm) ";

// Interactive correction: the figure of fil(4) over the model velocities,
// then T1 and T2 (C) asked until they lie inside the measurement (an
// unreadable answer asks again without a message); ve and hve shifted by
// the heating offset at T1, ve's cooling part by the cooling offset at T2
// (the heating offset again when no waveform after the peak is colder than
// T2); fil(4) rewritten in the 10-column layout with the corrected
// velocities. t2 receives T2 in K. fil(4) must hold that layout (its header
// and nwf rows of 10 + ndim numbers): another table is refused with a "?? "
// line naming it before anything is asked. End of input ends the dialogue
// with a message. False when nothing was corrected (arrays unchanged).
bool offsetvelo(const FileTable& fil, const rt::Array1<double>& wf, const rt::Array1<double>& ti,
                const rt::Array1<double>& t, rt::Array1<double>& ve, rt::Array1<double>& hve, int nwf,
                int ndim, double& t2);

// The same correction without dialogue, figure or file, T1 = ofvt1 and T2 =
// ofvt2 in C; hve's cooling part is shifted too, by its own cooling offset.
// Refused with a console line (arrays unchanged): both temperatures 0 ("No
// offset applied on velocity"), out of range ("Offset Vel:Out of measurement
// range", naming the value when no waveform is hotter), mat2 not 1
// ("Material is not iron"). fil, wf, ti and ndim are not used.
bool offsetvelo2(const FileTable& fil, const rt::Array1<double>& wf, const rt::Array1<double>& ti,
                 const rt::Array1<double>& t, rt::Array1<double>& ve, rt::Array1<double>& hve, int nwf,
                 int ndim, double ofvt1, double ofvt2, int mat2);

// Writes fil(8): the header "nwf, time, temperature, Vthe" and one row
// "(1I4,',',E15.8,',',E15.8,',',E15.8)" per waveform (i, ti, t - 273, model
// velocity mm/us): austenite, 5807 - 0.64794 t m/s, for tig(1) <= ti <=
// tig(2), ferritic iron otherwise. v10 is set by v1000. The file is written
// whole or not at all (a "?? " line names it). ndim is not used.
bool adjustvel(const FileTable& fil, int nwf, int ndim, const rt::Array1<double>& ti,
               const rt::Array1<double>& t, const rt::Array1<double>& ve, double& v10, const Four& tig);

}  // namespace zupelbox
