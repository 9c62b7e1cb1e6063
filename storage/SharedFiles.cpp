// Finds the shared files of a system install and sets up a player's game folder on first start.
#include "storage/SharedFiles.h"

#include "rules/Messages.h"
#include "storage/GameFolder.h"
#include "storage/SafeSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The override that SetSharedDataDir stores, kept in a function-local static so it exists on first
// use; empty means no override is set.
QString& ChosenSharedDir() {
    static QString dir;
    return dir;
}

// A pack holds at most 20 maps of a few hundred bytes: anything far larger is not one.
constexpr qint64 MaxPackBytes = 4 * 1024 * 1024;

// The message is a fixed first line and the folder's path, joined by CRLF and shown as an error.
void FolderError(const QString& Path, TMessenger& Messenger) {
    Messenger.ShowMsg(QStringLiteral("Impossible de créer le dossier\r\n") + Path, mtError);
}

} // namespace

QString UserGameDir() {
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // When Qt finds no writable data location, the usual per-user data folder under home stands
    // in, so the result is never a bare "/Virelune".
    if (data.isEmpty()) data = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(data) + QStringLiteral("/Virelune");
}

QString SharedDataDir() {
    if (!ChosenSharedDir().isEmpty()) return ChosenSharedDir();
#ifdef VIRELUNE_SYSTEM_INSTALL
    // applicationDirPath needs an application object, so before one exists the install path is not
    // derived and the function falls through to empty.
    if (QCoreApplication::instance())
        return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                               QStringLiteral(VIRELUNE_SHARE_FROM_BIN));
#endif
    return {};
}

void SetSharedDataDir(const QString& Dir) {
    ChosenSharedDir() = Dir;
}

QString ShippedPacksFolder() {
    return QStringLiteral("Défis");
}

int CopyShippedPacks(const QString& Source, TMessenger& Messenger) {
    const QDir source(Source);
    const QStringList packs =
        source.entryList({QStringLiteral("*.vrp")}, QDir::Files | QDir::Readable, QDir::Name);
    // Source is tested even though entryList already ran, because QDir of an empty path is the
    // current directory; without this test an empty Source would copy the packs found in the
    // working folder.
    if (Source.isEmpty() || packs.isEmpty()) return 0;

    const QString target = GamePath(ShippedPacksFolder());
    // Anything already there, a dangling link included, belongs to the player.
    const QFileInfo there(target);
    // exists() follows links and is false for a dangling one, so isSymLink is checked too; either
    // way the whole copy is skipped.
    if (there.exists() || there.isSymLink()) return 0;
    if (!QDir(GameDir()).mkdir(ShippedPacksFolder())) {
        FolderError(target, Messenger);
        return 0;
    }
    int copied = 0;
    for (const QString& name : packs) {
        const QString to = target + QLatin1Char('/') + name;
        const QFileInfo destination(to);
        if (destination.exists() || destination.isSymLink()) continue;
        QFile from(source.filePath(name));
        // The size is checked before opening so that an oversized file is never read.
        if (from.size() > MaxPackBytes || !from.open(QIODevice::ReadOnly)) continue;
        // Reading at most one byte past the limit catches a file that grew after the size check:
        // with the 4 MiB limit, a read of 4194305 bytes means the file is too large and it is
        // skipped.
        const QByteArray data = from.read(MaxPackBytes + 1);
        if (data.size() > MaxPackBytes) continue;
        if (SaveFileAtomically(to, data, Messenger)) ++copied;
    }
    return copied;
}

void PrepareGameFolder(TMessenger& Messenger) {
#ifdef VIRELUNE_SYSTEM_INSTALL
    const QString game = GameDir();
    // mkpath also makes missing parents; if the folder cannot be made, no packs are copied.
    if (!QFileInfo(game).isDir() && !QDir().mkpath(game)) {
        FolderError(game, Messenger);
        return;
    }
    const QString shared = SharedDataDir();
    if (!shared.isEmpty())
        CopyShippedPacks(shared + QLatin1Char('/') + ShippedPacksFolder(), Messenger);
#else
    (void)Messenger;
#endif
}

QString FindGuide(const QString& Name) {
    const QString local = GamePath(Name);
    // The player's own copy in the game folder takes precedence over the shared one.
    if (QFileInfo(local).isFile()) return local;
    const QString shared = SharedDataDir();
    if (!shared.isEmpty()) {
        const QString path = shared + QLatin1Char('/') + Name;
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}
