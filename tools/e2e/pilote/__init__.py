"""Driver library for end-to-end runs of the real program under Xvfb.

`python3 -m pilote NAME` (from tools/e2e) gives the run parcours/NAME.py a
display, a session bus and an accessibility bus of its own, a fresh program
folder, HOME and settings under the build folder, then runs it. The run
imports what it needs from the modules of this package:

- pilote.banc: the bench (folders, processes, windows, skipping a run);
- pilote.ui: the program's accessible tree, clicks, drags, keys, menus,
  dialogs, identification, status line, bubble, screenshots, waits;
- pilote.planches: the arithmetic boards' cells and the digits to drop;
- pilote.fichiers: the program's files (pupils, series, recordings, sha256);
- pilote.visionneuse: a board shown on its own by board-viewer.

This module imports nothing: the accessibility library must only be loaded
once the bench has set the buses up.
"""
