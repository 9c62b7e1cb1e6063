// Lists the game folder's maps and packs in tree order and builds the browser's names and texts.
#include "storage/FileNames.h"

#include "rules/Playback.h"
#include "storage/GameFolder.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

// The browser's name filter: map files alone for the map modes and pack files alone for the pack
// modes. Any other mode, osOpenBoth among them, takes every extension of the form .vr plus one
// character.
QString ModeFilter(TOpenSaveType Mode) {
    switch (Mode) {
    case osOpenMap:
    case osSaveMap:
        return QStringLiteral("*.vrm");
    case osOpenPack:
    case osSavePack:
        return QStringLiteral("*.vrp");
    default:
        return QStringLiteral("*.vr?");
    }
}

bool IsSaveMode(TOpenSaveType Mode) {
    return Mode == osSaveMap || Mode == osSavePack;
}

// Says whether a file with this extension is shown in Mode and, when it is, sets IsPack; on false
// IsPack is left as it was. osOpenBoth lists both kinds, each save mode lists only its own kind,
// and a mode not named here lists nothing.
bool ModeListsFile(TOpenSaveType Mode, const QString& Extension, bool& IsPack) {
    const QString ext = Extension.toLower();
    const bool maps = Mode == osOpenBoth || Mode == osOpenMap || Mode == osSaveMap;
    const bool packs = Mode == osOpenBoth || Mode == osOpenPack || Mode == osSavePack;
    if (ext == MapExtension && maps) {
        IsPack = false;
        return true;
    }
    if (ext == PackExtension && packs) {
        IsPack = true;
        return true;
    }
    return false;
}

// Returns the extension with its dot, from the last dot on: "a.b.vrm" gives ".vrm", a name with no
// dot gives an empty string, and ".vrm" alone is all extension.
QString FileExtension(const QString& Name) {
    const qsizetype dot = Name.lastIndexOf(u'.');
    return dot < 0 ? QString() : Name.mid(dot);
}

QString DefaultExtension(TOpenSaveType Mode, bool PackItem) {
    return PackItem || Mode == osSavePack || Mode == osOpenPack ? PackExtension : MapExtension;
}

// An empty Name gives the folder itself. With ".vrm" as Extension, "Level" becomes "Level.vrm",
// "Level.VRM" stays as it is since case is ignored, and "Level.txt" becomes "Level.txt.vrm".
QString BuildFileName(const QString& Folder, const QString& Name, const QString& Extension) {
    if (Name.isEmpty()) return Folder;
    QString name = Name;
    if (FileExtension(name).toLower() != Extension.toLower()) name += Extension;
    return Folder + FolderSeparator + name;
}

// Control characters and the characters Windows refuses in file names, with both separators '/'
// and '\\' among them, so a typed name cannot reach into another folder.
bool IsForbiddenInFileName(QChar C) {
    const char16_t u = C.unicode();
    return u < 32 || u == u'"' || u == u'*' || u == u'/' || u == u':' || u == u'<' || u == u'>' ||
           u == u'?' || u == u'\\' || u == u'|';
}

QString ReplaceForbiddenChars(const QString& Name) {
    QString s = Name;
    for (QChar& c : s)
        if (IsForbiddenInFileName(c)) c = u'_';
    // A name that starts with a dot is hidden: the browser would never show it again.
    for (QChar& c : s) {
        // Only the leading run of dots is replaced: "..map.vrm" becomes "__map.vrm", and the dot
        // before the extension stays.
        if (c != u'.') break;
        c = u'_';
    }
    return s;
}

// Folder receives only the last folder of the path: "packs/old/a.vrm" gives Folder "old" and Name
// "a.vrm". With no separator, Folder is emptied and Name is the whole text.
void SplitFileName(const QString& FileName, QString& Folder, QString& Name) {
    const qsizetype sep = FileName.lastIndexOf(FolderSeparator);
    if (sep < 0) {
        Folder.clear();
        Name = FileName;
        return;
    }
    const QString folderPart = FileName.left(sep);
    Folder = folderPart.mid(folderPart.lastIndexOf(FolderSeparator) + 1);
    Name = FileName.mid(sep + 1);
}

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// S as the tree compares it: accents and letter case aside ("Été" sorts with "ete").
QString SortKey(const QString& S) {
    const QString decomposed = S.normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    for (QChar c : decomposed)
        if (!c.isMark()) key += c;
    return key.toCaseFolded();
}

// Negative, zero or positive as A sorts before, with or after B, accents and letter case aside
// and digit runs by value.
int NaturalCompare(const QString& TextA, const QString& TextB) {
    const QString A = SortKey(TextA);
    const QString B = SortKey(TextB);
    qsizetype i = 0, j = 0;
    while (i < A.size() && j < B.size()) {
        // Two digit runs compare by value. Leading zeros are skipped but one digit is always kept,
        // and the longer remaining run is larger: "map9" sorts before "map10". Runs of equal
        // length compare as text, so "007" equals "7" and scanning goes on.
        if (IsDigit(A[i]) && IsDigit(B[j])) {
            qsizetype ei = i, ej = j;
            while (ei < A.size() && IsDigit(A[ei])) ++ei;
            while (ej < B.size() && IsDigit(B[ej])) ++ej;
            qsizetype si = i, sj = j;
            while (si + 1 < ei && A[si] == u'0') ++si;
            while (sj + 1 < ej && B[sj] == u'0') ++sj;
            if (ei - si != ej - sj) return ei - si < ej - sj ? -1 : 1;
            const int digits = QStringView(A).mid(si, ei - si).compare(B.mid(sj, ej - sj));
            if (digits != 0) return digits;
            i = ei;
            j = ej;
            continue;
        }
        const char16_t a = A[i].unicode();
        const char16_t b = B[j].unicode();
        if (a != b) return a < b ? -1 : 1;
        ++i;
        ++j;
    }
    // A key that runs out first is a prefix of the other and sorts first.
    if (i < A.size()) return 1;
    if (j < B.size()) return -1;
    return 0;
}

} // namespace

// Texts NaturalCompare finds equal, such as "a07" and "a7", fall back to plain QString order, so
// the sort still gets a fixed order for them.
bool TreeTextLess(const QString& A, const QString& B) {
    const int c = NaturalCompare(A, B);
    return c != 0 ? c < 0 : A < B;
}

// Lists only the subfolders directly inside Dir, skipping links to folders and, by QDir's default,
// hidden ones. Files at the top of Dir or deeper down are not listed. A folder is kept even when
// none of its files suit Mode.
QList<TListedFolder> ListGameFolder(const QString& Dir, TOpenSaveType Mode) {
    QList<TListedFolder> folders;
    const QFileInfoList subs =
        QDir(Dir).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& sub : subs) {
        TListedFolder folder;
        folder.Name = sub.fileName();
        const QFileInfoList files = QDir(sub.filePath()).entryInfoList(QDir::Files);
        for (const QFileInfo& file : files) {
            // A link that leads out of the game's folder is none of the game's files.
            if (file.isSymLink() && !InsideFolder(Dir, file.filePath())) continue;
            const QString diskName = file.fileName();
            const QString ext = FileExtension(diskName);
            bool isPack = false;
            if (!ModeListsFile(Mode, ext, isPack)) continue;
            // Text is the disk name without its extension: "Level.vrm" is shown as "Level".
            folder.Files.append({diskName.left(diskName.size() - ext.size()), diskName, isPack});
        }
        std::sort(folder.Files.begin(), folder.Files.end(),
                  [](const TListedFile& a, const TListedFile& b) {
                      // Files with the same Text, such as "Level.vrm" and "Level.vrp", are ordered
                      // by disk name.
                      if (a.Text != b.Text) return TreeTextLess(a.Text, b.Text);
                      return a.DiskName < b.DiskName;
                  });
        folders.append(folder);
    }
    std::sort(folders.begin(), folders.end(), [](const TListedFolder& a, const TListedFolder& b) {
        return TreeTextLess(a.Name, b.Name);
    });
    return folders;
}

// With no folder, save modes get a hint and other modes a warning. Counts take the French plural:
// 2 folders, 3 maps and 1 pack give "2 dossiers contenant 3 tableaux et 1 pack au total".
QString FolderSummary(TOpenSaveType Mode, int Folders, int Maps, int Packs) {
    if (Folders == 0) {
        if (IsSaveMode(Mode))
            return QStringLiteral(
                "ℹ️Saisir d'abord un nom pour créer un dossier puis un nom pour le fichier");
        return QStringLiteral("⚠️Aucun tableau") +
               (Mode == osOpenMap ? QString() : QStringLiteral(" ni pack")) +
               QStringLiteral(" à charger");
    }
    QString count;
    if (Maps > 0)
        count = QString::number(Maps) + QStringLiteral(" tableau") +
                (Maps > 1 ? QStringLiteral("x") : QString());
    if (Packs > 0)
        count += (count.isEmpty() ? QString() : QStringLiteral(" et ")) + QString::number(Packs) +
                 QStringLiteral(" pack") + (Packs > 1 ? QStringLiteral("s") : QString());
    QString tail;
    if (!count.isEmpty())
        tail = QStringLiteral(" contenant ") + count + QStringLiteral(" au total");
    else
        tail = QStringLiteral(" ne contenant aucun ") +
               (Mode == osOpenMap    ? QStringLiteral("tableau")
                : Mode == osOpenPack ? QStringLiteral("pack")
                                     : QStringLiteral("tableau ni pack"));
    return QStringLiteral("ℹ️") + QString::number(Folders) + QStringLiteral(" dossier") +
           (Folders == 1 ? QString() : QStringLiteral("s")) + tail;
}

// Each move takes two characters, a pawn and a direction, so "1D1R1U1R1D1L1U" has 14 characters
// and 7 moves.
QString SolutionSummary(const QString& Solution) {
    if (Solution.isEmpty()) return NoSolutionText();
    return QStringLiteral("ℹ️Solution en ") + QString::number(Solution.size() / 2) +
           QStringLiteral(" coups");
}

QString PackSummary(unsigned MapNb) {
    return QStringLiteral("ℹ️Nombre de tableaux dans le pack : ") + QString::number(MapNb);
}
