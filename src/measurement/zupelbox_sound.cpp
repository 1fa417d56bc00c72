/*
 * Turns waveforms into audio by writing text and shell scripts for the external programs sox and
 * lame. sound1 does the whole job at once: it writes the samples, runs the converters, then writes
 * and runs a script that draws a spectrogram. sound just writes a script and leaves running it to
 * others. Both scripts begin with the text of sound_preamble, whose next_file function numbers the
 * output files and draws the previous one, so the order of its calls matters. Failures are
 * reported on the console and do not reach the caller.
 */
#include "measurement/zupelbox_sound.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/process.h"
#include "core/text.h"
#include "measurement/zupelbox_rows.h"

namespace zupelbox {

namespace fs = std::filesystem;

namespace {

const char* const kAudioFolder = "./Zupel/analysis/Waveform_fft/";
// The name must equal what next_file builds for its first file of kind "silence", since the script
// of sound1 moves this copy over that file.
const char* const kSilence = "./Zupel/analysis/Waveform_fft/01-silence.wav";

std::string name_of(gnuplot::Names fname, long k) { return std::string(rt::trim(gnuplot::name_at(fname, k))); }

// Runs a program; a missing one is named.
void run_named(const std::vector<std::string>& argv) {
  // 127 is the shell's customary status for a command that was not found. Other exit codes pass
  // without a message.
  if (rt::run(argv) == 127) rt::outln("?? " + argv[0] + " cannot be started");
}

// Moves a file, copying across file systems (through the safe writer);
// false when it is not there or cannot be put in place.
bool move_file(const fs::path& from, const fs::path& to) { return rt::place_file(from, to).ok(); }

}  // namespace

std::string sound_preamble() {
  // The adjacent literals join into one string. In the script, next_file calls plot before it
  // changes output, so a file is drawn when its successor is announced. The version test works on
  // one number: 14.3 becomes 14 * 100 + 3 = 1403, from which on sox gets -D, its switch for no
  // dithering.
  return "#!/bin/sh\n"
         "# Sound files made with sox: each file is named by a two-digit counter,\n"
         "# its kind and the file type, logged, and (plots=yes) drawn as a\n"
         "# spectrogram when the next file is started.\n"
         "sox=/usr/bin/sox\n"
         "type=wav\n"
         "rate=44100\n"
         "length=36\n"
         "fade=0.05\n"
         "gain=-9\n"
         "plots=yes\n"
         "[ -n \"$1\" ] && rate=$1\n"
         "[ -n \"$2\" ] && length=$2\n"
         "log=\"$0.log\"\n"
         "count=0\n"
         "output=\n"
         "bits=\n"
         "# Spectrogram of the previous file, as a PNG of the same base name.\n"
         "plot() {\n"
         "  if [ \"$plots\" = yes ] && [ -n \"$output\" ] && [ -f \"$output\" ]; then\n"
         "    $sox \"$output\" -n spectrogram -w kaiser -o \"${output%.*}.png\"\n"
         "  fi\n"
         "}\n"
         "# next_file KIND [LENGTH]: the next output file, 16-bit.\n"
         "next_file() {\n"
         "  plot\n"
         "  count=$((count + 1))\n"
         "  output=$(printf '%02d' \"$count\")-$1.$type\n"
         "  echo \"$output\"\n"
         "  echo \"$output\" >> \"$log\"\n"
         "  len=${2:-$length}\n"
         "  bits=\"-b 16\"\n"
         "}\n"
         "# sox version as major * 100 + minor.\n"
         "version=$($sox --version 2>/dev/null | sed 's/.*v//' | awk -F. '{print $1 * 100 + $2}')\n"
         "[ -n \"$version\" ] || version=0\n"
         "sopts=\n"
         "[ \"$version\" -ge 1403 ] && sopts=\"-D\"\n"
         "input=\"$sox $sopts -r $rate -c 1 -n\"\n"
         "freqs=\"100 1k 10k\"\n";
}

void sound1(gnuplot::Names fname, const rt::RowArray2<double>& wave1, int wstart, int wend, int sc) {
  const std::string text = name_of(fname, 16), wav = name_of(fname, 17), mp3 = name_of(fname, 15),
                    other = name_of(fname, 14), png = name_of(fname, 21);
  rt::outln();
  rt::outln("Audio file generation ... ");
  rt::outln(" >>  Sample Rate " + std::to_string(kSoundRate));
  // n samples span n - 1 steps, and the time below advances by n - 1 steps per row. With sc = 8, n
  // is 5: row 1 covers steps 0 to 4 and row 2 steps 4 to 8. Steps count from row 1 of the array,
  // not from wstart.
  const int n = sc / 2 + 1;
  // These two lines are the header of sox's text sample format; the time and value pairs follow.
  std::string s = rt::fmt("('; Sample Rate ',I10)", kSoundRate) + "; Channels 1\n";
  std::vector<double> row;
  for (int j = wstart; j <= wend - 1; ++j) {
    rows::gather(wave1, j, n, row);
    for (int k = 1; k <= n; ++k)
      s += rt::fmt("(F10.5,F10.5)", ((k - 1) + (j - 1) * (n - 1)) / static_cast<double>(kSoundRate),
                   row[static_cast<std::size_t>(k - 1)]);
  }
  if (!rt::write_file_atomic(text, s)) {
    rt::outln("?? " + text + " cannot be written");
    return;
  }
  run_named({"sox", text, wav});
  rt::outln();
  rt::outln();
  // lame reads the wav file, so it has to run before that file is moved away.
  run_named({"lame", "--cbr", "-b", "128k", wav, mp3});
  const fs::path moved = fs::path(kAudioFolder) / fs::path(wav).filename();
  if (!move_file(wav, moved)) rt::outln("?? " + wav + " was not made");
  // The spectrogram is drawn from a copy: the caller's sound file stays.
  if (!rt::copy_file_atomic(other, kSilence).empty())
    rt::outln("?? " + other + " cannot be copied: no spectrogram");
  std::string sh = sound_preamble();
  // The first next_file sets output to 01-silence.wav, and sox fills it with silence. The mv
  // replaces that file with the copied sound. The second next_file then draws it as
  // 01-silence.png, which is renamed to the caller's picture name.
  sh += "next_file silence\n";
  sh += "$sox -n -r $rate -c 1 $bits \"$output\" trim 0 $len\n";
  sh += "mv -f ./Zupel/analysis/Waveform_fft/01-silence.wav ./01-silence.wav\n";
  sh += "next_file silence\n";
  sh += "mv ./01-silence.png " + rt::shell_quote(png) + "\n";
  sh += "rm -f ./01-silence.png ./01-silence.wav ./Zupel/analysis/Waveform_fft/01-silence.wav\n";
  if (!rt::write_file_atomic(kSoundScript, sh)) {
    rt::outln(std::string("?? ") + kSoundScript + " cannot be written");
  } else {
    run_named({"sh", kSoundScript});
  }
  std::error_code ec;
  // With an error code, remove does not throw when a file is already gone, as the wav file is
  // after a successful move.
  fs::remove(text, ec);
  fs::remove(wav, ec);
}

void sound(const rt::Array1<double>& x, const rt::Array1<double>& y, const rt::Array1<double>& z, int nwf,
           gnuplot::Names fname) {
  const std::string script = name_of(fname, 1), name = name_of(fname, 2);
  // The ranges start from element 1, so nwf must be at least 1. They cover the full series,
  // including the waveforms that get no tone below.
  double ymin = y(1), ymax = y(1), zmin = z(1), zmax = z(1);
  for (int i = 1; i <= nwf; ++i) {
    ymin = std::min(ymin, y(i));
    ymax = std::max(ymax, y(i));
    zmin = std::min(zmin, z(i));
    zmax = std::max(zmax, z(i));
  }
  // Position in the series' range, single precision; 0 for a constant one.
  auto pos = [](double v, double lo, double hi) {
    return hi > lo ? static_cast<float>(v - lo) / static_cast<float>(hi - lo) : 0.0f;
  };
  std::string s = sound_preamble();
  s += "echo \"Creating test audio files with sample-rate = $rate\"\n";
  s += "if [ \"$version\" -ge 1403 ]; then\n";
  // The shell loop runs twice over the same name. The first pass has empty options and a plain
  // gain; the last lines of the loop body set a delay and overdrive for the second pass.
  s += "  options=\n";
  s += "  overdrive=\"gain -9\"\n";
  s += "  for f in " + rt::shell_quote(name) + " " + rt::shell_quote(name) + "; do\n";
  s += "    next_file \"$f\" 42\n";
  s += "    note=-29\n";
  s += "    :>tmp.s32\n";
  // Starts at 2 because the tone length needs x(i - 1). Halfway up its range, y gives 1000 + 1000
  // * 0.5 = 1500 Hz, but 4500 Hz for the first tone, whose upper end is 8000; z gives 50 + 450 *
  // 0.5 = 275 Hz.
  for (int i = 2; i <= nwf - 4; ++i) {
    const float high = i == 2 ? 8000.0f : 2000.0f;
    const float ynote = 1000.0f + (high - 1000.0f) * pos(y(i), ymin, ymax);
    const float znote = 50.0f + 450.0f * pos(z(i), zmin, zmax);
    // The inner quotes belong to the format, so the script holds a bare $input that the shell
    // splits into separate arguments. The output is raw samples without a header, which is why
    // tones can simply be appended to tmp.s32.
    s += rt::fmt("('$input -t s32 - synth ',F15.8,' sine ',F15.8,'  sin ',F15.8,' ','   $options >> tmp.s32')",
                 (x(i) - x(i - 1)) / 10.0, ynote, znote);
  }
  // Raw data carries no rate or channel count, so both are given again before the input name.
  s += "    $sox -r $rate -c 1 tmp.s32 $bits \"$output\" $overdrive remix 1 1 reverb 30\n";
  s += "\n";
  s += "    rm -f tmp.s32\n";
  s += "    options=\"0 0 60 75 0\"\n";
  s += "    overdrive=\"overdrive gain -10\"\n";
  s += "  done\n";
  s += "fi\n";
  if (!rt::write_file_atomic(script, s)) rt::outln("?? " + script + " cannot be written");
}

}  // namespace zupelbox
