"""Reads the Latin text of a screenshot with Tesseract, and finds a phrase in it despite a misread letter or two."""

import difflib
import io
import os
import re
import subprocess
from collections import namedtuple

from PIL import Image, ImageChops, ImageOps

ZOOM = 2
LEAST_SIMILARITY = 0.86
LOOK_ALIKES = str.maketrans("0i1|5", "ollls")

Word = namedtuple("Word", "text left top right bottom")


def read_words(screen, area=None):
    """The words in reading order, with their boxes in the screen's pixels."""
    area = area or (0, 0, *screen.size)
    red, green, blue = screen.crop(area).split()
    brightness = ImageChops.lighter(ImageChops.lighter(red, green), blue)
    page = ImageOps.invert(brightness).resize((brightness.width * ZOOM, brightness.height * ZOOM), Image.BICUBIC)
    file = io.BytesIO()
    page.save(file, "PPM")
    # Sparse text, with a threshold that follows the local background.
    command = ["tesseract", "-", "-", "--psm", "11", "--dpi", "200", "-c", "thresholding_method=2", "-c", "tessedit_do_invert=0", "tsv"]
    table = subprocess.run(command, input=file.getvalue(), capture_output=True, check=True, env=os.environ | {"OMP_THREAD_LIMIT": "1"})
    words = []
    for row in table.stdout.decode().splitlines()[1:]:
        *_, left, top, width, height, _, text = row.split("\t")
        x, y = area[0] + int(left) // ZOOM, area[1] + int(top) // ZOOM
        if text.strip():
            words.append(Word(text, x, y, x + int(width) // ZOOM, y + int(height) // ZOOM))
    return words


def skeleton(text):
    return re.sub(r"[^a-z0-9]", "", text.lower().translate(LOOK_ALIKES))


def find_phrase(words, phrase):
    """The middle of the first word of the best match, or None."""
    wanted, best, best_similarity = skeleton(phrase), None, LEAST_SIMILARITY
    skeletons = [skeleton(word.text) for word in words]
    for first, word in enumerate(words):
        run = ""
        for part in skeletons[first:] if skeletons[first] else []:
            run += part
            similarity = difflib.SequenceMatcher(None, run, wanted, autojunk=False).ratio()
            if similarity > best_similarity:
                best, best_similarity = word, similarity
            if len(run) > len(wanted):
                break
    return best and ((best.left + best.right) // 2, (best.top + best.bottom) // 2)
