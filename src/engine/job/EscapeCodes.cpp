/*
 * Turns the two characters after an ESC into a change of the caller's attribute flags. Both are
 * upper-cased and packed into one integer, so a single switch picks the flag, and flags that a
 * code does not name keep their value from earlier calls.
 */
#include "engine/job/EscapeCodes.h"

namespace engine {

namespace {

constexpr char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Being constexpr lets it form the case labels. The unsigned char casts keep a negative char from
// spreading its sign bits over the other byte.
constexpr int Pair(char a, char b) {
  return (static_cast<unsigned char>(a) << 8) | static_cast<unsigned char>(b);
}

// Selects one colour, or returns to the font's own colour when it is already selected.
void ToggleColour(std::uint8_t TextAttributes::*colour, TextAttributes& state) {
  // Read before the clearing, which wipes the chosen flag too. With red on, RD gives 1 - 1 = 0 and
  // no colour; with blue on, it gives 1 - 0 = 1 and red alone.
  const std::uint8_t wasOn = state.*colour;
  state.RedOn = state.BlueOn = state.YellowOn = state.GreenOn = 0;
  state.*colour = static_cast<std::uint8_t>(1 - wasOn);
}

}  // namespace

void ApplyEscapeCode(char first, char second, TextAttributes& state) {
  switch (Pair(Upper(first), Upper(second))) {
    case Pair('B', '+'): state.BoldOn = 1; break;
    case Pair('B', '-'): state.BoldOn = 0; break;
    case Pair('I', '+'): state.ItalicOn = 1; break;
    case Pair('I', '-'): state.ItalicOn = 0; break;
    case Pair('U', '+'): state.UnderlineOn = 1; break;
    case Pair('U', '-'): state.UnderlineOn = 0; break;
    case Pair('S', '+'): state.SmallMode = 1; break;
    case Pair('S', '-'): state.SmallMode = 0; break;
    case Pair('E', '+'): state.ExpandedMode = 1; break;
    case Pair('E', '-'): state.ExpandedMode = 0; break;
    case Pair('R', 'D'): ToggleColour(&TextAttributes::RedOn, state); break;
    case Pair('B', 'L'): ToggleColour(&TextAttributes::BlueOn, state); break;
    case Pair('Y', 'L'): ToggleColour(&TextAttributes::YellowOn, state); break;
    case Pair('G', 'R'): ToggleColour(&TextAttributes::GreenOn, state); break;
    case Pair('B', 'K'): state.RedOn = state.BlueOn = state.YellowOn = state.GreenOn = 0; break;
    case Pair('F', 'F'): state.PageEndPending = 1; break;
    default: break;  // unknown code: no effect
  }
}

}  // namespace engine
