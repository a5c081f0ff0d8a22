#pragma once
// Where a paragraph of UTF-8 text breaks into lines inside a box.
//
// Break opportunities are those of Unicode line breaking (UAX #14), from libunibreak: between two
// Chinese characters, after a space, after a hyphen, never before closing punctuation ("，", "。",
// "！", ")" ...) nor after opening punctuation, never inside a word. libunibreak is a small C library
// with no dependencies; Pango would find the same opportunities but brings GLib, HarfBuzz and its
// own font machinery into the game's memory and start-up, for one table lookup per character.
//
// On top of the opportunities the lines are balanced: of the layouts with the fewest lines that fit
// the width, the narrowest is taken, so the lines come out of similar length rather than a full
// line over a scrap. When even that leaves the last line a single word (or one Chinese character
// with its punctuation) and the box has room for another line, the narrowest layout with one line
// more that avoids it is taken. Only a word wider than the whole box is cut, between characters.

#include <functional>
#include <string>
#include <vector>

namespace engine::sdl {

// The width of a line of text, in any unit the box is measured in.
using LineWidth = std::function<int(const std::string&)>;

// The lines of `paragraph` (which holds no '\n') in a box `width` wide that has room for at most
// `maxLines` lines (0: any number). Spaces at the ends of lines are dropped; nothing else is lost.
// A width of 0 or less means no wrapping.
std::vector<std::string> breakParagraph(const std::string& paragraph, int width, int maxLines,
                                        const LineWidth& lineWidth);

// The byte offsets in `paragraph` where a new line may begin, in increasing order (0 not included;
// the text's length is, as the end of the last line).
std::vector<size_t> breakOpportunities(const std::string& paragraph);

}  // namespace engine::sdl
