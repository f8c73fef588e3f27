#pragma once

namespace tv {
class frmMain;
// Attaches the windows of every subsystem to the main window's menu items.
void brancherFenetres(frmMain& principale);
} // namespace tv
