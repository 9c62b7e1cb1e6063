// The files a system-wide install shares between its players, and the game folder such an install
// keeps in each player's data folder, made on first start with the packs the game ships.
#pragma once

#include <QString>

class TMessenger;

// The game folder of a system install: "Virelune" in the user's data folder
// (normally ~/.local/share/Virelune).
QString UserGameDir();

// The installed folder of the files every player shares (the guides, the shipped packs):
// share/virelune beside the program's games folder in a system install, found from the
// program's own place so an unpacked tree works too; empty in a portable build.
QString SharedDataDir();
// Makes SharedDataDir answer Dir (tests do); an empty Dir goes back to the default.
void SetSharedDataDir(const QString& Dir);

// The folder, in the shared files and in the game folder, that holds the packs the game ships.
QString ShippedPacksFolder();

// Copies every pack (.vrp) of the folder Source into the folder ShippedPacksFolder() of the game
// folder when that folder does not exist yet (the first start, or the player removed it); a
// folder, file or link already standing there is the player's and is left alone, and no pack is
// ever written over a file. Returns how many packs were copied; failures are reported to
// Messenger and the start goes on.
int CopyShippedPacks(const QString& Source, TMessenger& Messenger);

// For a system install: creates the game folder when it is missing, then copies the shipped
// packs. Does nothing in a portable build, whose game folder is the program's.
void PrepareGameFolder(TMessenger& Messenger);

// The full path of the guide Name ("Virelune.html"): the game folder's copy when there is one,
// else the shared one; empty when neither exists.
QString FindGuide(const QString& Name);
