#!/usr/bin/env python3
"""Writes the seed corpora of the measurement-file harnesses (ascan_read,
trigger_read, simulator_read, scn_read) into fuzz/corpus/.

The A-scan, trigger and simulator seeds are cut from the example dataset the
build writes (<build>/tree/examples/TRASKEL): every header version, a stretch
of samples around the generation bang, the first lines of the tables. The
scan seeds are written here. Each kind also gets a truncated file. Run once
after a build; the seeds are committed, so the harnesses never need the
dataset.

    python3 fuzz/make_measurement_seeds.py build/tree/examples/TRASKEL
"""
import math
import struct
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
CORPUS = HERE / "corpus"

# Samples kept of each waveform, from sample FIRST (0-based) on: the bang
# crosses its level at 3.00 us, sample 300 at 100 MHz.
FIRST, KEEP = 280, 48
SHOTS = 3


def write(harness, name, data):
    d = CORPUS / harness
    d.mkdir(parents=True, exist_ok=True)
    (d / name).write_bytes(data)


def ascan_seed(path, n_keep, shots):
    """The header of an example file with n = n_keep and its first shots,
    n_keep samples each from FIRST on."""
    b = path.read_bytes()
    version = struct.unpack_from("<i", b, 0)[0]
    header, n_at, extra = (156, 132, 8) if version == 1 else (172, 146, 8 if version == 7 else 0)
    n = struct.unpack_from("<i", b, n_at)[0]
    rec = 2 * n + extra
    out = bytearray(b[:header])
    struct.pack_into("<i", out, n_at, n_keep)
    for i in range(shots):
        at = header + i * rec
        out += b[at : at + extra]
        out += b[at + extra + 2 * FIRST : at + extra + 2 * (FIRST + n_keep)]
    return bytes(out)


def ascan_seeds(root):
    plate = root / "steel_plate"
    # Options byte (bit 0 first waveform zeroed, bit 1 even counts only,
    # bit 2 count asked for), then the window (1/8 us) or count + 1000.
    cases = [
        ("v5_window", "Plate_01.ascan", KEEP, 0b011, 4 * 8),
        ("v4_asked", "PlateV4_01.ascan", KEEP, 0b111, 1000 + 40),
        ("v7_odd_count", "PlateV7_01.ascan", KEEP - 1, 0b000, 0),
        ("v1_offset", "PlateV1_01.ascan", KEEP, 0b010, 2 * 8),
    ]
    for name, file, n_keep, opt, value in cases:
        write("ascan_read", name, struct.pack("<BH", opt, value) + ascan_seed(plate / file, n_keep, SHOTS))
    whole = ascan_seed(plate / "Plate_01.ascan", KEEP, 1)
    write("ascan_read", "v5_truncated", struct.pack("<BH", 0b010, 0) + whole[: 172 + KEEP])


def text_head(path, lines):
    return b"".join(path.read_bytes().splitlines(keepends=True)[:lines])


def trigger_seeds(root):
    plate = root / "steel_plate" / "Plate.dt01"
    cycle = root / "steel_heat_cool" / "HeatCool.dt01"
    # First byte: nwf + 8.
    write("trigger_read", "plate_fewer_lines_than_nwf", bytes([60 + 8]) + text_head(plate, 6))
    write("trigger_read", "cycle_more_lines_than_nwf", bytes([3 + 8]) + text_head(cycle, 8))
    bad = text_head(plate, 3).replace(b"\n", b"\r\n") + b"1.5, 20.0\n\n  2.0 x\n2.5 20.0 extra\n"
    write("trigger_read", "commas_crlf_and_a_bad_line", bytes([10 + 8]) + bad)
    write("trigger_read", "empty_values", bytes([5 + 8]) + b"Time(sec) TC1(C)\n0.5 20\n,,\n1.5,,\n/\nNaN nan\n")
    write("trigger_read", "truncated", bytes([12 + 8]) + text_head(plate, 3)[:-7])


def simulator_seeds(root):
    plate = root / "steel_plate" / "Plate.d01"
    cycle = root / "steel_heat_cool" / "HeatCool.d01"
    # First byte: tc = b % 6, coltim of a previous file (b / 6) % 5 - 1.
    tc1 = 6 * 2 + 1
    write("simulator_read", "plate_mm", bytes([tc1]) + text_head(plate, 9))
    lines = cycle.read_bytes().splitlines(keepends=True)
    um = b"".join(lines[:2] + lines[300:307]).replace(b"(mm)", b"(um)")  # heating through 500 C
    write("simulator_read", "cycle_um", bytes([tc1]) + um)
    short = b"Time(sec),TC1(C),Dil(mm)\n(s),(C),(mm)\n0.0,20.0\n0.0\n0.1 20.0 0.001\n0.2 20.0 0.002\n"
    write("simulator_read", "commas_continued_rows", bytes([tc1]) + short)
    write("simulator_read", "no_time_column", bytes([6 * 0 + 1]) + b"Temp TC1 Dil\ns C mm\n0 20 0\n1 20 0\n")
    write("simulator_read", "truncated", bytes([tc1]) + text_head(plate, 4)[:-5])


def scn_file(nbx, nby, n, dt_us, rest, echo_at):
    """A scan of nbx*nby waveforms of n samples resting at `rest` counts with
    a pulse at sample echo_at; samples big-endian behind the header."""
    out = bytearray(struct.pack("<hhfhhhh", 12, n, dt_us, nbx, nby, 40, 10))
    for w in range(nbx * nby):
        for j in range(n):
            z = (j - echo_at - w) / 2.0
            v = rest + int(round(3000 * math.exp(-z * z) * math.cos(z * 2.0)))
            out += struct.pack(">h", max(-32768, min(32767, v)))
    return bytes(out)


def scn_seeds():
    write("scn_read", "line_100MHz_negative_rest", scn_file(2, 1, 40, 0.01, -100, 32))
    write("scn_read", "grid_50MHz", scn_file(1, 3, 36, 0.02, 250, 31))
    write("scn_read", "truncated", scn_file(2, 2, 32, 0.01, 0, 31)[:100])
    write("scn_read", "no_positions_along_y", scn_file(1, 0, 32, 0.01, 0, 31) + bytes(64))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = Path(sys.argv[1])
    ascan_seeds(root)
    trigger_seeds(root)
    simulator_seeds(root)
    scn_seeds()


if __name__ == "__main__":
    main()
