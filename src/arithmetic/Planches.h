#pragma once

namespace tv {

class Etat;
class PlancheCalcul;

// A new arithmetic board of a module kind (1 addition, 2 subtraction,
// 3 multiplication, 4 division), or nullptr for a kind without one. The board
// has posed its first operation.
PlancheCalcul* nouvellePlancheCalcul(Etat& etat, int module);

} // namespace tv
