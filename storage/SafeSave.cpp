// Writes a whole file through a temporary file and a rename, checking every step; clears what
// killed saves left behind; remembers what each file held when the game last read or wrote it.
#include "storage/SafeSave.h"

#include "storage/GameFolder.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

namespace {

const QString TemporaryMark = QStringLiteral(".virelune-tmp-");
constexpr int TemporarySuffixLength = 6;

QByteArray NativeName(const QString& Path) {
    return QFile::encodeName(Path);
}

// What stands at Path itself, a link not followed; false when nothing is there.
bool EntryStat(const QString& Path, struct stat& Out) {
    return ::lstat(NativeName(Path).constData(), &Out) == 0;
}

QString TemporaryPath(const QString& Folder, const QString& FileName) {
    static const char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < TemporarySuffixLength; ++i)
        suffix +=
            QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))]);
    return Folder + QLatin1Char('/') + QLatin1Char('.') + FileName + TemporaryMark + suffix;
}

// Creates a fresh temporary file beside Target, never opening anything that was already there;
// the descriptor, or -1 with errno set.
int CreateTemporary(const QString& Target, mode_t Mode, QString& Path) {
    const QFileInfo info(Target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        Path = TemporaryPath(info.absolutePath(), info.fileName());
        const int fd = ::open(NativeName(Path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, Mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes all of Data; false with errno set by the write that failed.
bool WriteAll(int Fd, const QByteArray& Data) {
    const char* p = Data.constData();
    qsizetype left = Data.size();
    while (left > 0) {
        const ssize_t n = ::write(Fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// The file a save of FullPath replaces: FullPath itself, or where the link in its place leads
// when that stays inside the game's folder; empty for a link that leads anywhere else.
QString SaveTarget(const QString& FullPath) {
    struct stat st;
    if (!EntryStat(FullPath, st) || !S_ISLNK(st.st_mode)) return FullPath;
    if (!InsideGameFolder(FullPath)) return {};
    return ResolvedPath(FullPath);
}

// What a file held: its length, and a digest of its bytes.
struct TContent {
    qint64 Size = -1;
    QByteArray Digest;
};

struct TKnownContents {
    QMutex Lock;
    QHash<QString, TContent> Digests;
};

TKnownContents& Known() {
    static TKnownContents known;
    return known;
}

// The same file however it was named: through a link, with "..", relative to another folder.
QString KnownKey(const QString& FullPath) {
    const QString resolved = ResolvedPath(FullPath);
    return resolved.isEmpty() ? QDir::cleanPath(QFileInfo(FullPath).absoluteFilePath()) : resolved;
}

// What the regular file at FullPath holds now; a size of -1 when it is not there or cannot be
// read. A file larger than any the game remembers gets its size alone: that already tells it
// from every remembered content.
TContent FileContent(const QString& FullPath) {
    const QFileInfo info(FullPath);
    if (!info.isFile()) return {};
    QFile file(FullPath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    TContent content;
    content.Size = file.size();
    if (content.Size > LargestRemembered) return content;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) return {};
    content.Digest = hash.result();
    return content;
}

} // namespace

QString WriteErrorText(const QString& FullPath, const QString& SystemError) {
    return QStringLiteral("Erreur lors de l'écriture du fichier\r\n") +
           QDir::toNativeSeparators(FullPath) + QStringLiteral("\r\n") + SystemError;
}

QString SystemErrorText(int ErrorNumber) {
    char buffer[256] = {};
    // The GNU strerror_r may give its text elsewhere than in the buffer.
    const auto text = [&](auto result) -> const char* {
        if constexpr (std::is_same_v<decltype(result), char*>)
            return result;
        else
            return result == 0 ? buffer : nullptr;
    }(strerror_r(ErrorNumber, buffer, sizeof buffer));
    if (text && *text) return QString::fromLocal8Bit(text);
    return QStringLiteral("error %1").arg(ErrorNumber);
}

QString NotRegularFileText() {
    return QStringLiteral("ce n'est pas un fichier ordinaire");
}

bool IsSpecialFile(const QString& FullPath) {
    const QFileInfo info(FullPath);
    return info.exists() && !info.isFile();
}

bool SaveFileAtomically(const QString& FullPath, const QByteArray& Data, TMessenger& Messenger) {
    auto fail = [&](const QString& SystemError) {
        Messenger.ShowMsg(WriteErrorText(FullPath, SystemError), mtError);
        return false;
    };
    const QString target = SaveTarget(FullPath);
    if (target.isEmpty()) return fail(OutsideGameFolderText());
    struct stat old;
    const bool exists = ::stat(NativeName(target).constData(), &old) == 0;
    mode_t mode = 0666; // less what the umask takes away, as for any new file
    if (exists) {
        // Opening a FIFO would wait for a reader forever; a folder or a device is no map.
        if (!S_ISREG(old.st_mode)) return fail(NotRegularFileText());
        // Replacing a file goes through a rename, which a read-only file would not stop: ask
        // the file itself whether it may be written.
        const int probe =
            ::open(NativeName(target).constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
        if (probe < 0) return fail(SystemErrorText(errno));
        ::close(probe);
        mode = old.st_mode & 07777;
    }
    QString temporary;
    const int fd = CreateTemporary(target, mode, temporary);
    if (fd < 0) return fail(SystemErrorText(errno));
    const QByteArray temporaryName = NativeName(temporary);
    // Every step keeps its own errno: the reason shown is the system's for that very step.
    const auto abandon = [&](int Error, bool Open) {
        if (Open) ::close(fd);
        ::unlink(temporaryName.constData());
        return fail(SystemErrorText(Error));
    };
    // The umask may have taken more than the earlier file allowed; give it its own rights back.
    if (exists && ::fchmod(fd, mode) != 0) return abandon(errno, true);
    if (!WriteAll(fd, Data)) return abandon(errno, true);
    if (::fsync(fd) != 0) return abandon(errno, true);
    if (::close(fd) != 0) return abandon(errno, false);
    if (::rename(temporaryName.constData(), NativeName(target).constData()) != 0)
        return abandon(errno, false);
    // The rename itself lasts only once the folder is on the disk too; a failure here loses
    // nothing already written, so it is not worth a message.
    const int folder = ::open(NativeName(QFileInfo(target).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    RememberContent(target, Data);
    return true;
}

bool IsTemporaryName(const QString& FileName) {
    // ".", at least one character of the name, the mark, then exactly the suffix.
    const qsizetype mark = FileName.size() - TemporarySuffixLength - TemporaryMark.size();
    if (!FileName.startsWith(QLatin1Char('.')) || mark < 2) return false;
    if (QStringView(FileName).mid(mark, TemporaryMark.size()) != TemporaryMark) return false;
    for (const QChar c : QStringView(FileName).right(TemporarySuffixLength))
        if (!(c.unicode() < 128 && c.isLetterOrNumber())) return false;
    return true;
}

namespace {

int RemoveStaleIn(const QString& Folder, const QDateTime& Before) {
    int removed = 0;
    const QStringList names =
        QDir(Folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : names) {
        if (!IsTemporaryName(name)) continue;
        const QString path = Folder + QLatin1Char('/') + name;
        struct stat st;
        // Looked at again as the entry itself: only a plain file, never a link.
        if (!EntryStat(path, st) || !S_ISREG(st.st_mode)) continue;
        if (QDateTime::fromSecsSinceEpoch(st.st_mtime) >= Before) continue;
        if (::unlink(NativeName(path).constData()) == 0) ++removed;
    }
    return removed;
}

} // namespace

int RemoveStaleTemporaryFiles(const QString& Folder) {
    // A save takes a moment; an hour-old temporary file belongs to no running game.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-3600);
    int removed = RemoveStaleIn(Folder, before);
    const QStringList subs =
        QDir(Folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& sub : subs) {
        const QString path = Folder + QLatin1Char('/') + sub;
        struct stat st;
        if (EntryStat(path, st) && S_ISDIR(st.st_mode)) removed += RemoveStaleIn(path, before);
    }
    return removed;
}

void RememberContent(const QString& FullPath, const QByteArray& Data) {
    const QString key = KnownKey(FullPath);
    if (Data.size() > LargestRemembered) {
        QMutexLocker lock(&Known().Lock);
        Known().Digests.remove(key);
        return;
    }
    const TContent content{Data.size(), QCryptographicHash::hash(Data, QCryptographicHash::Sha256)};
    QMutexLocker lock(&Known().Lock);
    Known().Digests.insert(key, content);
}

void RememberFile(const QString& FullPath) {
    const TContent content = FileContent(FullPath);
    const QString key = KnownKey(FullPath);
    QMutexLocker lock(&Known().Lock);
    if (content.Digest.isEmpty())
        Known().Digests.remove(key);
    else
        Known().Digests.insert(key, content);
}

bool ChangedSinceKnown(const QString& FullPath) {
    const QString key = KnownKey(FullPath);
    TContent known;
    {
        QMutexLocker lock(&Known().Lock);
        known = Known().Digests.value(key);
    }
    if (known.Digest.isEmpty()) return false;
    const TContent now = FileContent(FullPath);
    if (now.Size < 0) return false;
    return now.Size != known.Size || now.Digest != known.Digest;
}

void ForgetKnownContents() {
    QMutexLocker lock(&Known().Lock);
    Known().Digests.clear();
}
