"""Runs a scenario script so that it can import the modules of this folder and of tests/vm."""

import runpy
import sys
from pathlib import Path

if len(sys.argv) < 2:
    sys.exit("usage: run_scenario.py tests/vm/<label>/<name>.py")
sys.argv.pop(0)
sys.path.append(str(Path(__file__).resolve().parent.parent / "tests" / "vm"))
runpy.run_path(sys.argv[0], run_name="__main__")
