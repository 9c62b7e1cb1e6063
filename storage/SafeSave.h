// Replacing a file in one step, so that a failed save never costs the player the earlier file.
#pragma once

#include "rules/Messages.h"

#include <QByteArray>
#include <QString>

// The error shown when a file cannot be written.
QString WriteErrorText(const QString& FullPath, const QString& SystemError);

// The system's own text for an error number (what strerror says), the reason every write error
// ends with.
QString SystemErrorText(int ErrorNumber);

// The system text for a name that exists but is no regular file (a folder, a FIFO, a socket, a
// device): the game neither reads nor replaces such a thing, since opening one may block.
QString NotRegularFileText();

// Whether something stands at FullPath (links followed) that is not a regular file.
bool IsSpecialFile(const QString& FullPath);

// Replaces the file at FullPath by Data in one step; on failure shows WriteErrorText and returns
// false, and the earlier file stays byte for byte as it was. Every step that can fail is checked:
// the data goes to a temporary file beside the old one (see TemporaryName), is written, synced
// and closed, and only then renamed over it; the reason shown is the system's own for the step
// that failed. A full disk, a FIFO or device in the way, or a read-only file all end here.
// A symbolic link in the file's place is saved through when it leads to a file inside the game's
// folder (the link stays a link), and refused when it leads anywhere else, a dangling link
// included.
bool SaveFileAtomically(const QString& FullPath, const QByteArray& Data, TMessenger& Messenger);

// The name a save of FileName writes first, before its rename: hidden, and of a pattern no
// player's file has (".NAME.virelune-tmp-" and six letters or digits), so that one left behind
// by a killed game can be told from anything else.
bool IsTemporaryName(const QString& FileName);
// Removes the temporary files older than an hour that killed saves left in Folder and in its
// direct sub-folders: regular files of exactly that pattern, never a link, never through a
// linked sub-folder. Nothing else is touched. Gives the number removed.
int RemoveStaleTemporaryFiles(const QString& Folder);

// What the game last read from or wrote to each file in this run, by the file's resolved path:
// a save over a file that another program has changed since can then ask first. The game's own
// files are a few kilobytes; a far larger one is no map or pack of the game's, and is never
// remembered (nor read whole to be).
constexpr qint64 LargestRemembered = 16 * 1024 * 1024;
void RememberContent(const QString& FullPath, const QByteArray& Data);
// The same for a file just read: remembers what the file now holds.
void RememberFile(const QString& FullPath);
// Whether the game read or wrote FullPath in this run and the file on disk now holds something
// else. A file the game never touched, or one that has gone, has nothing to lose.
bool ChangedSinceKnown(const QString& FullPath);
// Forgets every file (tests start afresh with it).
void ForgetKnownContents();
