#pragma once

namespace tv {
// The program's entry: shared defaults, the banner, then the main window.
int Main(int argc, char** argv);
} // namespace tv
