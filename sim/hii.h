// The firmware's HII protocols on the host. Each is installed on a handle of its own.
#pragma once

namespace sim {

// The package database, and the string protocol that reads and writes its string packages.
void InstallHiiDatabase();
// Glyphs are plain bars, 8 or 16 pixels wide and 19 high.
void InstallHiiFont();
void InstallHiiConfigRouting();
void InstallUnicodeCollation();

// As a firmware's pool may do: from now on a new package list gets the handle of the one removed last.
void ReuseRemovedHiiHandles();

inline void InstallHii() {
  InstallHiiDatabase();
  InstallHiiFont();
  InstallHiiConfigRouting();
  InstallUnicodeCollation();
}

}  // namespace sim
