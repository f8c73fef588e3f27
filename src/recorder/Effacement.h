#pragma once

namespace tv {

// The value of an answer step (or of a carry) that empties a cell: the erase
// tiles "C" and "P", Backspace and Delete. No digit has it, so an erase is
// never read as a written 0. The replay shows picture 10 for it (an empty
// cell) and the error profile passes over it; readers older than it show the
// cell empty too and count the record among the unreadable ones, never as an
// error.
constexpr int ValeurEffacement = 10;

} // namespace tv
