#include "textui/text_layout.h"

#include <algorithm>

#include "engine/hii_strings.h"

namespace zentor {
namespace {

constexpr std::u16string_view kColorIntroducer = u"\x1b[";
constexpr size_t kLongestColorSequence = 12;

// Leaves `sequence` as it is when the line sets no colour.
void CopyLastColorSequence(std::u16string_view line, std::u16string& sequence) {
  const size_t start = line.rfind(kColorIntroducer);
  if (start == line.npos) return;
  const std::u16string_view candidate = line.substr(start, kLongestColorSequence);
  const size_t end = candidate.find(u'm');
  if (end != candidate.npos) sequence = candidate.substr(0, end + 1);
}

// Takes from `rest` what goes on the next line.
std::u16string_view TakeLine(std::u16string_view& rest, int columns) {
  const std::u16string_view fitting = rest.substr(0, std::max<size_t>(GetCharsInWidth(rest, columns), 1));
  const size_t blank = fitting.size() < rest.size() ? fitting.rfind(u' ') : fitting.npos;
  if (blank == fitting.npos || blank == 0) {
    rest.remove_prefix(fitting.size());
    return fitting;
  }
  rest.remove_prefix(blank + 1);
  return fitting.substr(0, blank);
}

}  // namespace

int TextColumns(std::u16string_view text) { return static_cast<int>(GetTextColumns(text)); }

int WidestLineColumns(std::u16string_view text) {
  int widest = 0;
  for (const std::u16string_view line : SplitLines(text)) widest = std::max(widest, TextColumns(line));
  return widest;
}

bool IsWideGlyph(char16_t character) { return TextColumns({&character, 1}) == 2; }

size_t GetCharsInWidth(std::u16string_view text, int columns) {
  size_t count = 0;
  for (; count < text.size(); ++count) {
    columns -= CellsOfGlyph(text[count]);
    if (columns < 0) break;
  }
  return count;
}

std::u16string_view CutToWidth(std::u16string_view text, int columns) {
  return text.substr(0, GetCharsInWidth(text, columns));
}

std::u16string Ellipsize(std::u16string_view text, int columns) {
  constexpr std::u16string_view kEllipsis = u"...";
  if (TextColumns(text) <= columns) return std::u16string(text);
  return std::u16string(CutToWidth(text, columns - static_cast<int>(kEllipsis.size()))).append(kEllipsis);
}

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  while (!text.empty()) {
    lines.push_back(text.substr(0, text.find_first_of(u"\r\n")));
    text.remove_prefix(lines.back().size());
    if (text.starts_with(u'\r')) text.remove_prefix(1);
    if (text.starts_with(u'\n')) text.remove_prefix(1);
  }
  return lines;
}

std::vector<std::u16string> WordWrapString(std::u16string_view text, int columns) {
  std::vector<std::u16string> lines;
  std::u16string color;
  for (std::u16string_view rest : SplitLines(text)) {
    do {
      const std::u16string_view line = TakeLine(rest, columns);
      lines.push_back(line.starts_with(kColorIntroducer) ? std::u16string() : color);
      lines.back().append(line);
      CopyLastColorSequence(line, color);
    } while (!rest.empty());
  }
  return lines;
}

}  // namespace zentor
