"""The build's own gatekeepers must refuse what they are there to refuse."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
FONT = sys.argv.pop(1)
sys.path.insert(0, str(ROOT / "tools"))

from compile_strings import LANGUAGES
from screen_text import Word, find_phrase


class ToolsTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))

    def run_here(self, *command):
        return subprocess.run(command, cwd=self.folder, capture_output=True, text=True)

    def run_tool(self, name, *arguments):
        return self.run_here(sys.executable, ROOT / "tools" / name, *arguments)

    def test_string_compiler(self):
        good = '2 kSize "%d of %s"'
        cases = [
            (good, good, ""),
            (good, "", "de-DE: kSize is missing"),
            (good, 'kSize "%s von %d"', "other format arguments"),
            (good, 'kSize "%d אב %s"', "the font lacks"),
            (good + '\n2 kOther "x"', good, "id 2 is given to both"),
        ]
        for english, german, complaint in cases:
            with self.subTest(complaint):
                for language in LANGUAGES:
                    (self.folder / language).mkdir(exist_ok=True)
                    text = {"en-US": english, "de-DE": german}.get(language, good)
                    (self.folder / language / "a.strings").write_text(text, encoding="utf-8")
                result = self.run_tool("compile_strings.py", ".", "--guid", "0" * 32, "--package", "a.hii",
                                       "--header", "a.h", "--enum", "a::Id", "--font", FONT)
                self.assertEqual(result.returncode != 0, bool(complaint), result.stderr)
                self.assertIn(complaint, result.stderr)

    def test_board_language_compiler(self):
        # The console's font holds Ж and the languages' names, but not Я, which the main font has as well.
        glyphs = sorted(set("".join(LANGUAGES.values()) + "Ж"))
        (self.folder / "unifont.hex").write_text("".join(f"{ord(c):04X}:{'00' * 16}\n" for c in glyphs))
        for language in LANGUAGES:
            (self.folder / "setup" / language).mkdir(parents=True)
            (self.folder / "setup" / language / "a.strings").write_text('2 kA "x"' if language == "en-US" else 'kA "x"')
        good = '"Fast %d" "Ж %d"'
        cases = [
            (good, ""),
            ("", "de-DE: Fast %d is missing"),
            ('"Fast %d" "Ж"', "other format arguments"),
            ('"Fast %d" "Я %d"', "the console has no glyph for: Я"),
        ]
        (self.folder / "board").mkdir()
        for german, complaint in cases:
            with self.subTest(complaint):
                for language in LANGUAGES:
                    text = german if language == "de-DE" else good
                    (self.folder / "board" / f"{language}.strings").write_text(text, encoding="utf-8")
                result = self.run_tool("compile_board_languages.py", "board", "board.inc", "--setup-strings", "setup",
                                       "--font", FONT, "--unifont", "unifont.hex")
                self.assertEqual(result.returncode != 0, bool(complaint), result.stderr)
                self.assertIn(complaint, result.stderr)

    def test_image_check(self):
        cases = [("ret", ""), ("syscall", "makes a system call"), ("mov %rax, -8(%rsp)", "below the stack pointer")]
        for instruction, complaint in cases:
            with self.subTest(instruction):
                (self.folder / "a.s").write_text(f".globl _start\n_start: {instruction}\n")
                self.run_here("clang", "-fuse-ld=lld", "-nostdlib", "-Wl,-Map=a.map", "a.s", "-o", "a.elf")
                result = self.run_tool("check_image.py", "a.elf", "a.map")
                self.assertEqual(result.returncode != 0, bool(complaint), result.stderr)
                self.assertIn(complaint, result.stderr)

    def test_a_phrase_is_found_despite_a_misread_letter_but_not_in_another_text(self):
        words = [Word(text, 100 * i, 0, 100 * i + 80, 20) for i, text in enumerate("Quit withoul saving? 0k".split())]
        self.assertEqual(find_phrase(words, "without saving?"), (140, 10))
        self.assertEqual(find_phrase(words, "Ok"), (340, 10))
        self.assertIsNone(find_phrase(words, "Reset without saving?"))

    def test_an_unknown_label_fails(self):
        self.assertEqual(self.run_here(ROOT / "check", "nonsense").returncode, 2)


if __name__ == "__main__":
    unittest.main()
