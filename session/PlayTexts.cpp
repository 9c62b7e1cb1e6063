// The play screen's caption and counters, and the document's questions.
#include "session/PlayTexts.h"

#include <QFileInfo>

// Falls back from the map's title to its file name without extension, then to "Nouveau tableau";
// for an empty title, FileName "maps/a.vmap" and no pack, the result is CaptionHead + "maps/a".
QString MapCaption(const QString& MapTitle, const QString& FileName, bool InPack,
                   const QString& PackTitle, const QString& PackFileName) {
    // QFileInfo gives "." as the path of a bare name, so "a.vmap" yields "a" rather than "./a".
    auto withoutExtension = [](const QString& name) {
        const QFileInfo fi(name);
        const QString dir = fi.path();
        const QString base = fi.completeBaseName();
        return dir == QStringLiteral(".") ? base : dir + u'/' + base;
    };
    const QString sep = QStringLiteral("  ●  ");
    QString t = MapTitle;
    if (t.isEmpty())
        t = FileName.isEmpty() ? QStringLiteral("Nouveau tableau") : withoutExtension(FileName);
    if (InPack) t = (PackTitle.isEmpty() ? withoutExtension(PackFileName) : PackTitle) + sep + t;
    return CaptionHead + t;
}

QString MoveCountText(int MoveCount) {
    // Negative counts show as "000"; the width pads but never cuts, so 1234 stays "1234".
    return QStringLiteral("%1").arg(qMax(MoveCount, 0), 3, 10, QChar(u'0'));
}

QString SolutionCountText(const QString& Solution) {
    if (Solution.isEmpty()) return QStringLiteral("(?)");
    // Counts two characters per move, so a six-character solution gives "(3 coups)".
    return QStringLiteral("(%1 coups)").arg(Solution.size() / 2);
}

namespace {
// Value with its digits grouped by three, separated by a no-break space (U+00A0).
QString Grouped(std::uint64_t Value) {
    const QString digits = QString::number(Value);
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit whose remaining count is a multiple of three:
        // "1234567" becomes "1 234 567".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += QChar(0x00A0);
        out += digits[i];
    }
    return out;
}
} // namespace

QString SearchProgressText(int Depth, std::uint64_t Positions) {
    // French counts 0 and 1 in the singular.
    const int depth = qMax(Depth, 0);
    return Grouped(std::uint64_t(depth)) +
           (depth < 2 ? QStringLiteral(" coup, ") : QStringLiteral(" coups, ")) +
           Grouped(Positions) +
           (Positions < 2 ? QStringLiteral(" position") : QStringLiteral(" positions"));
}

QString ReplaceFileQuestion(const QString& Name) {
    return Name + QStringLiteral(" existe déjà,\r\nvoulez-vous le remplacer ?");
}

QString GeneratingText() {
    return QStringLiteral("🎲 Création du défi…");
}
