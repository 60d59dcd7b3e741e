"""Measures the product and prints a line for each figure: name, value, unit, limit, and ok or MISS.

It needs the bench and firmware builds, which ./check --bench makes. With arguments, only the figures whose names
contain one of them are measured. The exit status is 0 only if every figure meets its limit.
"""

import functools
import re
import subprocess
import sys
from pathlib import Path
from typing import Callable, NamedTuple

ROOT = Path(__file__).resolve().parent.parent
sys.path.append(str(ROOT / "tools"))

import virtual_pc_bench  # noqa: E402

MEBIBYTE = 1 << 20


class Figure(NamedTuple):
    name: str
    unit: str
    limit: float
    measure: Callable[[], dict]  # gives this figure, and perhaps others, by name


def on_host(test):
    """Each needs a process of its own, as a process is one boot."""

    @functools.cache
    def measure():
        result = subprocess.run([ROOT / "build/bench/bench/benchmarks", f"--gtest_filter={test}"],
                                capture_output=True, text=True, errors="replace")
        if result.returncode:
            raise AssertionError(result.stdout + result.stderr)
        return {name: float(value) for name, value in re.findall(r"^figure (\S+) (\S+)$", result.stdout, re.MULTILINE)}

    return measure


def volume_size():
    return {"volume_size": (ROOT / "build/firmware/setup.fv").stat().st_size / MEBIBYTE}


setup_times = functools.cache(virtual_pc_bench.setup_times)
focus_move = on_host("Drawing.FocusMove")

FIGURES = [
    Figure("vm_first_page", "ms", 1000, setup_times),
    Figure("vm_arrow_key", "ms", 50, setup_times),
    Figure("vm_entry_to_loader", "ms", 300, virtual_pc_bench.boot_time),
    Figure("vm_password_digest", "ms", 300, virtual_pc_bench.password_time),
    Figure("focus_move_time", "ms", 2, focus_move),
    Figure("focus_move_pixels", "%", 25, focus_move),
    Figure("tab_switch_frame", "ms", 16, on_host("Drawing.TabSwitch")),
    Figure("idle_blits", "blits", 0, on_host("Drawing.IdlePage")),
    Figure("parse_scaling", "times", 12, on_host("LargeForms.ParseAndDefaults")),
    Figure("search_time", "ms", 50, on_host("LargeForms.Search")),
    Figure("jpeg_decode", "times", 2, on_host("Jpeg.Logo")),
    Figure("peak_memory", "MiB", 128, on_host("Memory.Peak")),
    Figure("memory_growth", "bytes", 0, on_host("Memory.Growth")),
    Figure("volume_size", "MiB", 12, volume_size),
]


def judge(figure):
    try:
        value = figure.measure()[figure.name]
    except AssertionError as failure:
        print(failure, file=sys.stderr)
        value = float("nan")
    met = value <= figure.limit
    print(f"{figure.name:<19} {value:9.2f} {figure.unit:<5} {figure.limit:>5} {'ok' if met else 'MISS'}", flush=True)
    return met


def main(wanted):
    figures = [figure for figure in FIGURES if not wanted or any(word in figure.name for word in wanted)]
    return 0 if figures and all([judge(figure) for figure in figures]) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
