"""Lists the includes that go against the layers of CMakeLists.txt, and fails when there is one.

A layer may include its own folders, the shared declarations (include/, data/) and the layers that it uses,
directly or through another; include/ and data/ may include only efi/, base/ and each other. Linking catches
a call that goes the wrong way, but not a header that is only inline.
"""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
DECLARATIONS = {"include", "data"}
BENEATH_DECLARATIONS = DECLARATIONS | {"efi", "base"}
INCLUDE = re.compile(r'\s*#\s*include\s*"([^"]+/[^"]+)"')


def read_layers():
    """Each layer's folders, and the layers that it uses, from the zentor_layer calls."""
    uses, folders = {}, {}
    text = (ROOT / "CMakeLists.txt").read_text()
    for name, arguments in re.findall(r"^\s*zentor_layer\((\w+)(.*)\)", text, re.M):
        words = arguments.split()
        also = words[words.index("ALSO") + 1 :][:1] if "ALSO" in words else []
        used = words[words.index("USES") + 1 :] if "USES" in words else []
        uses[name] = used[: next((i for i, word in enumerate(used) if word in ("ALSO", "EXCLUDE")), None)]
        folders[name] = [name, *also]
    return {name: [word for word in used if word in uses] for name, used in uses.items()}, folders


def reachable(layer, uses):
    found = {layer}
    for used in uses[layer]:
        found |= reachable(used, uses)
    return found


def main():
    uses, folders = read_layers()
    owner = {folder: layer for layer, names in folders.items() for folder in names}
    permitted = {layer: {f for used in reachable(layer, uses) for f in folders[used]} | DECLARATIONS
                 for layer in uses}
    permitted |= {name: BENEATH_DECLARATIONS for name in DECLARATIONS}

    def folder_of(path):
        """The folder that the path is in, the longest match first: data/layouts before data."""
        return next((f for f in sorted(owner, key=len, reverse=True) if path.startswith(f + "/")),
                    path.split("/")[0])

    tops = {folder.split("/")[0] for folder in owner} | DECLARATIONS
    files = sorted(path for top in tops for path in (ROOT / top).rglob("*")
                   if path.suffix in (".h", ".cpp", ".inc"))
    wrong = []
    for file in files:
        path = str(file.relative_to(ROOT))
        layer = owner.get(folder_of(path), folder_of(path))
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if match and folder_of(match.group(1)) not in permitted[layer]:
                wrong.append(f"{path}:{number}: {layer} must not include {match.group(1)}")
    print("\n".join(wrong) or f"{len(files)} files: every include points down")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
