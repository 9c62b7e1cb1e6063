// Map and pack files: what the reader accepts, every message it shows, and what the writers write.
#include "rules/Play.h"
#include "storage/Examples.h"
#include "storage/GameFolder.h"
#include "storage/MapFile.h"
#include "storage/MemoText.h"
#include "tests/TestSupport.h"

#include <QtTest>

namespace {

// CR LF ends every line the writers produce and every line of the records built here; multi-part
// messages also join their parts with it, which failedWriteKeepsOldFile splits on.
const QString CrLf = QStringLiteral("\r\n");
// An identifier that MapIdIsValid accepts (idCheck lists it as valid), so records built with it
// raise no identifier warning.
const QString GoodId = QStringLiteral("00000000000101");
// The reader accepts a board of exactly 88 cells: one fewer gives the "taille de tableau" error.
// Pawns are accepted from column 0 to A and row 0 to 7, which is 11 by 8. 'B' is a cell value the
// reader accepts.
const QString Board = QString(88, QLatin1Char('B'));

// A map record, its lines given in order and joined with CR LF.
QString Lines(const QStringList& l) {
    // The trailing CrLf ends the last line too, so records can be concatenated into a pack with no
    // separator: Lines({"a", "b"}) gives "a\r\nb\r\n".
    return l.join(CrLf) + CrLf;
}

// Seven lines: header with identifier, title, info line count, help line count, solution, pawn
// line and board. Both counts are "0", so no info or help lines follow them. The defaults form a
// map the reader loads silently: one pawn at "00" and the solution "1R".
QString MapRecord(const QString& title = QStringLiteral("Titre"),
                  const QString& solution = QStringLiteral("1R"),
                  const QString& pawns = QStringLiteral("00"), const QString& board = Board,
                  const QString& id = GoodId) {
    return Lines({"VRM1-" + id, title, "0", "0", solution, pawns, board});
}

// The count goes straight after "VRP1-"; info count 1 is followed by its single line, and the maps
// come directly after it.
QString PackHeader(const QString& count, const QString& title = QStringLiteral("Pack")) {
    return Lines({"VRP1-" + count, title, "1", "Info du pack"});
}

// Flattens the recorded messages to "type: text", so a whole list compares in one QCOMPARE and a
// failure prints every message.
QStringList Shown(const TMessageRecorder& r) {
    QStringList l;
    for (const auto& m : r.Shown) l << MsgTypeName(m.first) + ": " + m.second;
    return l;
}

// Reads Bytes as a file's content would be read.
bool Read(TOpenSaveType osType, TPack& pack, const QByteArray& bytes, TMessenger& messenger) {
    // An in-memory buffer brings byte-exact content, including invalid UTF-8 and stray CRs, to the
    // device form of ReadMaps with no file on disk.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadMaps(osType, pack, buffer, messenger);
}

// A device whose every read fails, like a file on a disk that gives up.
class TFailingDevice : public QIODevice {
protected:
    // Every read fails with this error text, so readFailureIsShown can check that the text reaches
    // the shown message.
    qint64 readData(char*, qint64) override {
        setErrorString(QStringLiteral("disque illisible"));
        return -1;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
};

// W and E build expected messages in the same "type: text" form that Shown produces.
QString W(const QString& t) {
    return "mtWarning: " + t;
}
QString E(const QString& t) {
    return "mtError: " + t;
}

} // namespace

// All slots share one temporary directory, which initTestCase also makes the game folder;
// WriteMapFile and ReadMaps take names relative to it, while Put and Get reach the same files
// through Dir.
class TestMapFile : public QObject {
    Q_OBJECT
    QTemporaryDir Dir;

    // QVERIFY inside this void helper returns from the helper only, so a failed open does not stop
    // the calling test by itself.
    void Put(const QString& name, const QByteArray& bytes) {
        QFile f(Dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Gives an empty array when the file cannot be opened, so a missing file compares unequal to
    // any written content.
    QByteArray Get(const QString& name) {
        QFile f(Dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    // Relative names passed to WriteMapFile and ReadMaps resolve in the temporary directory, as
    // failedWriteKeepsOldFile checks against Dir.filePath. The fixed seed makes identifiers
    // generated during the run repeatable.
    void initTestCase() {
        QVERIFY(Dir.isValid());
        SetGameDir(Dir.path());
        SetIdSeed(42);
    }
    // Undoes the game folder set in initTestCase, before Dir and its directory go away with the
    // test object.
    void cleanupTestCase() { SetGameDir(QString()); }

    void readerMessages_data();
    void readerMessages();
    void writeLinesCounts_data();
    void writeLinesCounts();
    void roundTripKeepsEverything();
    void textsAreTrimmedAndCut_data();
    void textsAreTrimmedAndCut();
    void lineEndsAndBadBytes();
    void hugeCountStopsAtEndOfFile();
    void truncatedPackKeepsMapsRead();
    void viewPackReadsHeaderOnly();
    void idCheck_data();
    void idCheck();
    void freshIds();
    void invalidIdIsRecomputedOnSave();
    void packWriterGivesCopiesFreshIds();
    void savingDuringPlayWritesStart();
    void failedWriteKeepsOldFile();
    void folderIsNoFile();
    void readFailureIsShown();
    void lineBreakInTitleStaysOnItsLine();
};

// Each row holds the raw file bytes, the open or save mode, the expected return value and the
// exact list of shown messages. An empty list means a silent read; rows that only warn still
// return true, and rows with an error return false.
void TestMapFile::readerMessages_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("osType");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("messages");

    // One past the title limit of 50, and one past the info and help limit of 250, that the
    // messages name.
    const QString long51 = QString(51, QLatin1Char('t'));
    const QString long251 = QString(251, QLatin1Char('i'));
    // Rows are written as text and stored as UTF-8; the mode goes in as int so that it fits a
    // plain test column.
    auto row = [](const char* name, const QString& text, int os, bool ok, QStringList msgs) {
        QTest::newRow(name) << text.toUtf8() << os << ok << msgs;
    };

    row("good map", MapRecord(), osOpenBoth, true, {});
    row("no pawn, no solution", MapRecord("T", "", ""), osOpenMap, true, {});
    // Wrong check characters only warn: the map still loads, and invalidIdIsRecomputedOnSave shows
    // that the identifier is cleared and a new one is written on save.
    row("wrong check digits", MapRecord("T", "1R", "00", Board, "00000000000102"), osOpenBoth, true,
        {W("L'identifiant du tableau est incorrect (il sera recalculé)")});
    // Check characters must be upper case: "0A0A" passes idCheck but "0A0a" does not.
    row("lower-case check digits", MapRecord("T", "1R", "00", Board, "00000000000A0a"), osOpenBoth,
        true, {W("L'identifiant du tableau est incorrect (il sera recalculé)")});
    row("empty id", MapRecord("T", "1R", "00", Board, ""), osOpenBoth, true,
        {W("L'identifiant du tableau est incorrect (il sera recalculé)")});
    row("title of 51", MapRecord(long51), osOpenBoth, true,
        {W("Le titre du tableau est trop long (tronqué à 50)")});
    // The info count must be bare decimal digits that fit in 32 unsigned bits. Letters, an empty
    // line, a sign and 4294967296 (2^32) are refused; hugeCountStopsAtEndOfFile shows that
    // 4294967295 is read.
    row("info count not a number", Lines({"VRM1-" + GoodId, "T", "x"}), osOpenBoth, false,
        {E("Mauvaise taille d'information")});
    row("info count empty", Lines({"VRM1-" + GoodId, "T", ""}), osOpenBoth, false,
        {E("Mauvaise taille d'information")});
    row("info count signed", Lines({"VRM1-" + GoodId, "T", "+1"}), osOpenBoth, false,
        {E("Mauvaise taille d'information")});
    row("info count over 32 bits", Lines({"VRM1-" + GoodId, "T", "4294967296"}), osOpenBoth, false,
        {E("Mauvaise taille d'information")});
    // Count 1 then a 251-character line loads with a warning; the "0" after it is the help count,
    // and the two empty lines are the solution and the pawns.
    row("info too long", Lines({"VRM1-" + GoodId, "T", "1", long251, "0", "", "", Board}),
        osOpenBoth, true, {W("L'information du tableau est trop longue (tronquée à 250)")});
    row("help count not a number", Lines({"VRM1-" + GoodId, "T", "0", "deux"}), osOpenBoth, false,
        {E("Mauvaise taille d'aide")});
    row("help too long", Lines({"VRM1-" + GoodId, "T", "0", "1", long251, "", "", Board}),
        osOpenBoth, true, {W("L'aide du tableau est trop longue (tronquée à 250)")});
    // The solution is pairs of a pawn digit and a direction letter. "1R " has odd length 3, so the
    // length check fails first. "1R1 " has even length 4, so its second pair fails on the
    // direction.
    row("solution with trailing space", MapRecord("T", "1R "), osOpenBoth, false,
        {E("Le tableau n'est pas au bon format (longueur de solution)")});
    row("solution bad direction", MapRecord("T", "1R1 "), osOpenBoth, false,
        {E("Le tableau n'est pas au bon format (direction dans solution)")});
    // Pawn 7 in a solution is refused while pawn 0 is accepted.
    row("solution pawn 7", MapRecord("T", "7R"), osOpenBoth, false,
        {E("Le tableau n'est pas au bon format (position dans solution)")});
    row("solution pawn 0 passes", MapRecord("T", "0L"), osOpenBoth, true, {});
    // The pawn line holds two characters per pawn, column then row; "123" has an odd length.
    // Fourteen characters make seven pawns, one more than is accepted.
    row("pawn line odd", MapRecord("T", "", "123"), osOpenBoth, false,
        {E("Le tableau n'est pas au bon format (positions des pions)")});
    row("seven pawns", MapRecord("T", "", "00112233445566"), osOpenBoth, false,
        {E("Le tableau n'est pas au bon format (nombre de pions)")});
    // Column B (11) and row 8 are out of range, while A7 (column 10, row 7) is accepted.
    row("pawn column 11", MapRecord("T", "", "B0"), osOpenBoth, false,
        {E("Le tableau n'est pas au bon format (position de pion)")});
    row("pawn row 8", MapRecord("T", "", "08"), osOpenBoth, false,
        {E("Le tableau n'est pas au bon format (position de pion)")});
    row("pawn at column 10 row 7", MapRecord("T", "", "A7"), osOpenBoth, true, {});
    // Length is checked before cell values: 87 cells fail on size, and 88 cells ending in 'J' fail
    // on the value.
    row("board of 87", MapRecord("T", "", "", Board.left(87)), osOpenBoth, false,
        {E("Le tableau n'est pas au bon format (taille de tableau)")});
    row("board with J", MapRecord("T", "", "", Board.left(87) + "J"), osOpenBoth, false,
        {E("Le tableau n'est pas au bon format (valeur de cellule)")});
    // The file stops after the pawn line; the missing board is reported as a board of the wrong
    // size, with no separate end-of-file message.
    row("file ends before the board", Lines({"VRM1-" + GoodId, "T", "0", "0", "", ""}), osOpenBoth,
        false, {E("Le tableau n'est pas au bon format (taille de tableau)")});
    // Nothing after a single map's board is read, not even a second map header.
    row("lines after the board ignored", MapRecord() + "encore\r\nVRM1-\r\n", osOpenBoth, true, {});
    row("many doors", MapRecord("T", "", "", QString(44, 'H') + QString(44, 'I')), osOpenBoth, true,
        {});

    // The header must match exactly, case included: a UTF-8 byte-order mark in front of it, lower
    // case or an empty file all give this one message.
    const QString badHeader =
        E("Le fichier n'est ni un tableau ni un pack Virelune (mauvaise en-tête)");
    // Added with newRow directly because the mark bytes have to be put before the UTF-8 bytes of
    // the record.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF") + MapRecord().toUtf8()
                                     << int(osOpenBoth) << false << QStringList{badHeader};
    row("lower-case header", MapRecord().toLower(), osOpenBoth, false, {badHeader});
    row("empty file", "", osOpenBoth, false, {badHeader});

    // Pack modes refuse a single map and osOpenMap refuses a pack; osOpenBoth and the two save
    // modes accept their own kind.
    const QString notPack = E("Le fichier n'est pas un pack");
    row("map opened as pack", MapRecord(), osOpenPack, false, {notPack});
    row("map viewed as pack", MapRecord(), osViewPack, false, {notPack});
    row("map for saving", MapRecord(), osSaveMap, true, {});

    const QString pack2 = PackHeader("2") + MapRecord("Un") + MapRecord("Deux");
    row("good pack", pack2, osOpenBoth, true, {});
    row("pack opened as pack", pack2, osOpenPack, true, {});
    row("pack for saving", pack2, osSavePack, true, {});
    row("pack opened as map", pack2, osOpenMap, false, {E("Le fichier n'est pas un tableau")});
    // A count of 0 or 21 gives the same error, while counts 1 to 5 load in the other rows.
    row("pack of 0", PackHeader("0") + MapRecord(), osOpenBoth, false,
        {E("Mauvais nombre de tableaux")});
    row("pack of 21", PackHeader("21") + MapRecord(), osOpenBoth, false,
        {E("Mauvais nombre de tableaux")});
    // An empty count, or a count followed by a space, is a header fault and not a count fault.
    row("pack without count", PackHeader("") + MapRecord(), osOpenBoth, false,
        {E("Mauvaise en-tête du pack")});
    row("pack count and space", PackHeader("3 ") + MapRecord(), osOpenBoth, false,
        {E("Mauvaise en-tête du pack")});
    row("pack title of 51", PackHeader("1", long51) + MapRecord(), osOpenBoth, true,
        {W("Le titre du pack est trop long (tronqué à 50)")});
    row("pack info count bad", Lines({"VRP1-1", "P", "?"}) + MapRecord(), osOpenBoth, false,
        {E("Mauvaise taille d'information")});
    row("pack info too long", Lines({"VRP1-1", "P", "1", long251}) + MapRecord(), osOpenBoth, true,
        {W("L'information du pack est trop longue (tronquée à 250)")});
    // Inside a pack, messages about a map name its position counted from 1, here 3.
    row("third map names itself",
        PackHeader("3") + MapRecord("Un") + MapRecord("Deux") + MapRecord(long51), osOpenBoth, true,
        {W("Le titre du tableau 3 est trop long (tronqué à 50)")});
    row("second map bad id", PackHeader("2") + MapRecord() + MapRecord("T", "", "", Board, "x"),
        osOpenBoth, true, {W("L'identifiant du tableau 2 est incorrect (il sera recalculé)")});
    row("second map bad board", PackHeader("2") + MapRecord() + MapRecord("T", "", "", "AB"),
        osOpenBoth, false, {E("Le tableau 2 n'est pas au bon format (taille de tableau)")});
    // The second record starts with a title where its "VRM1-" line should be.
    row("map header missing", PackHeader("2") + MapRecord() + "Titre\r\n", osOpenBoth, false,
        {E("Mauvaise en-tête")});
    // Maps past the announced count are not parsed, so "7X", which would fail on its own, only
    // adds to the surplus; a lone blank line gives the same warning. The warning text holds its
    // own CR LF.
    row("extra map", PackHeader("2") + MapRecord() + MapRecord() + MapRecord("Trois", "7X"),
        osOpenBoth, true, {W("Le pack comporte des données en trop.\r\nElles sont ignorées")});
    row("extra blank line", PackHeader("1") + MapRecord() + "\r\n", osOpenBoth, true,
        {W("Le pack comporte des données en trop.\r\nElles sont ignorées")});
    // No map at all is an error, while fewer maps than announced only warn and keep those read;
    // the message says "tableau" in the singular for 1.
    row("pack without maps", PackHeader("3"), osOpenBoth, false,
        {E("Le pack ne comporte pas de tableaux")});
    row("pack short of maps", PackHeader("3") + MapRecord() + MapRecord(), osOpenBoth, true,
        {W("Le pack ne comporte que 2 tableaux sur les 3 annoncés")});
    row("pack of one map out of three", PackHeader("3") + MapRecord(), osOpenBoth, true,
        {W("Le pack ne comporte que 1 tableau sur les 3 annoncés")});
    // osViewPack stops after the pack header, so garbage after it passes, but a bad count in the
    // header still fails.
    row("pack viewed with bad maps", PackHeader("2") + "n'importe quoi\r\n", osViewPack, true, {});
    row("pack viewed, bad header", PackHeader("x"), osViewPack, false,
        {E("Mauvaise en-tête du pack")});
}

// A fresh pack and recorder for each row, so messages from earlier rows cannot leak into the
// comparison.
void TestMapFile::readerMessages() {
    QFETCH(QByteArray, file);
    QFETCH(int, osType);
    QFETCH(bool, result);
    QFETCH(QStringList, messages);
    TPack pack;
    TMessageRecorder rec;
    QCOMPARE(Read(TOpenSaveType(osType), pack, file, rec), result);
    QCOMPARE(Shown(rec), messages);
}

// WriteLines writes a line count, then each line, every one ending in CR LF. A final break adds no
// empty line, but a break alone is one empty line. CR, LF and CR LF each end a line, and LF
// followed by CR counts as two breaks.
void TestMapFile::writeLinesCounts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("empty") << "" << QByteArray("0\r\n");
    QTest::newRow("one line") << "a" << QByteArray("1\r\na\r\n");
    QTest::newRow("trailing break") << "a\r\n" << QByteArray("1\r\na\r\n");
    QTest::newRow("lone CR") << "a\rb" << QByteArray("2\r\na\r\nb\r\n");
    QTest::newRow("lone LFs") << "a\nb\n" << QByteArray("2\r\na\r\nb\r\n");
    QTest::newRow("break only") << "\r\n" << QByteArray("1\r\n\r\n");
    QTest::newRow("empty middle line") << "a\r\n\r\nb" << QByteArray("3\r\na\r\n\r\nb\r\n");
    QTest::newRow("LF CR is two breaks") << "a\n\rb" << QByteArray("3\r\na\r\n\r\nb\r\n");
}

void TestMapFile::writeLinesCounts() {
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    QByteArray out;
    WriteLines(out, text);
    QCOMPARE(out, written);
    // TextLineCount must match the count WriteLines writes, which is the digits before the first
    // CR.
    QCOMPARE(TextLineCount(text), written.left(written.indexOf('\r')).toInt());
}

void TestMapFile::roundTripKeepsEverything() {
    // The row characters include the digits 1 to 6, and the read-back map is checked to have 6
    // pawns.
    TMap map = MapFromRows({".ABbdDso123", "456........"});
    // An accented letter and a character outside the Basic Multilingual Plane check that UTF-8
    // survives the round trip; the info has an empty middle line.
    map.Title = QStringLiteral("Dédale 🐉");
    map.Info = QStringLiteral("Première ligne\r\n\r\n🙂 troisième");
    map.Help = QStringLiteral("Aide");
    map.Solution = QStringLiteral("1L2U6D0R");
    // The new map starts without an identifier, and WriteMapFile stores a valid one into the map
    // it is given.
    QVERIFY(map.ID.isEmpty());
    TMessageRecorder rec;
    QVERIFY(WriteMapFile("rt.vrm", map, nullptr, rec));
    QVERIFY(MapIdIsValid(map.ID));
    QVERIFY(rec.Shown.isEmpty());
    // No byte-order mark is written; the reader would refuse one as a bad header.
    QVERIFY(!Get("rt.vrm").startsWith("\xEF\xBB\xBF"));

    TPack pack;
    // Reading a single map leaves the pack title alone and MapNb at 0, with the map in Maps[0].
    pack.Title = QStringLiteral("untouched");
    QVERIFY(ReadMaps(osOpenBoth, pack, "rt.vrm", rec));
    QVERIFY(rec.Shown.isEmpty());
    QCOMPARE(pack.MapNb, 0u);
    QCOMPARE(pack.Title, QStringLiteral("untouched"));
    const TMap& back = pack.Maps[0];
    QCOMPARE(back.ID, map.ID);
    QCOMPARE(back.Title, map.Title);
    QCOMPARE(back.Info, map.Info);
    QCOMPARE(back.Help, map.Help);
    QCOMPARE(back.Solution, map.Solution);
    QCOMPARE(back.PawnNb, 6);
    QVERIFY(back.PawnPos == map.PawnPos);
    QVERIFY(back.Board == map.Board);

    // A pack keeps its title, information and maps in order.
    TPack out;
    out.Title = QStringLiteral("Mon pack ✨");
    out.Info = QStringLiteral("a\r\nb");
    out.MapNb = 3;
    // ExampleMap numbers start at 1.
    for (int i = 0; i < 3; ++i) out.Maps[i] = ExampleMap(i + 1);
    QVERIFY(WritePackFile("rt.vrp", out, rec));
    TPack in;
    QVERIFY(ReadMaps(osOpenPack, in, "rt.vrp", rec));
    QVERIFY(rec.Shown.isEmpty());
    QCOMPARE(in.MapNb, 3u);
    QCOMPARE(in.Title, out.Title);
    QCOMPARE(in.Info, out.Info);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(in.Maps[i].ID, out.Maps[i].ID);
        QCOMPARE(in.Maps[i].Help, out.Maps[i].Help);
        QVERIFY(in.Maps[i].Board == out.Maps[i].Board);
    }
}

void TestMapFile::textsAreTrimmedAndCut_data() {
    QTest::addColumn<QString>("infoLines"); // count line and lines as the file holds them
    QTest::addColumn<QString>("info");      // what the map holds after reading
    QTest::addColumn<int>("warnings");
    const QString x249 = QString(249, QLatin1Char('x'));
    // Trailing spaces and trailing blank lines are dropped without a warning, so a count of 3 ends
    // up as two lines.
    QTest::newRow("trailing spaces and lines") << "3\r\nun\r\ndeux  \r\n   \r\n"
                                               << "un\r\ndeux" << 0;
    QTest::newRow("empty") << "0\r\n"
                           << "" << 0;
    // 249 + 1 = 250 characters is within the limit. The emoji takes two UTF-16 units, so at
    // positions 250 and 251 it would cross the limit and is dropped whole, leaving 249. At
    // positions 249 and 250 it fits, and only the "z" is cut.
    QTest::newRow("exactly 250") << "1\r\n" + x249 + "y\r\n" << x249 + "y" << 0;
    QTest::newRow("emoji across the limit") << "1\r\n" + x249 + "😀\r\n" << x249 << 1;
    QTest::newRow("emoji before the limit") << "1\r\n" + QString(248, 'x') + "😀z\r\n"
                                            << QString(248, 'x') + "😀" << 1;
}

void TestMapFile::textsAreTrimmedAndCut() {
    QFETCH(QString, infoLines);
    QFETCH(QString, info);
    QFETCH(int, warnings);
    // The info lines go into a map with help count 0, empty solution and pawn lines, and the
    // standard board.
    const QString file =
        "VRM1-" + GoodId + "\r\nT\r\n" + infoLines + "0\r\n\r\n\r\n" + Board + "\r\n";
    TPack pack;
    TMessageRecorder rec;
    QVERIFY(Read(osOpenMap, pack, file.toUtf8(), rec));
    QCOMPARE(pack.Maps[0].Info, info);
    QCOMPARE(rec.Shown.size(), warnings);
}

void TestMapFile::lineEndsAndBadBytes() {
    // LF alone ends lines, a lone CR is dropped, invalid UTF-8 becomes replacement characters.
    TPack pack;
    TMessageRecorder rec;
    // "Ti\rtre " loses the lone CR and then its trailing space to give "Titre". "\xC3" is an
    // incomplete UTF-8 sequence that becomes U+FFFD. Pawn line "00" gives one pawn.
    QVERIFY(Read(osOpenBoth, pack,
                 "VRM1-00000000000101\nTi\rtre \r\n1\nun\xC3\n0\n1R\n00\n" + Board.toUtf8(), rec));
    QVERIFY(rec.Shown.isEmpty());
    QCOMPARE(pack.Maps[0].Title, QStringLiteral("Titre"));
    QCOMPARE(pack.Maps[0].Info, QStringLiteral("un\uFFFD"));
    QCOMPARE(pack.Maps[0].PawnNb, 1);
    // A stray NUL or high byte in the title is text like any other.
    QVERIFY(Read(osOpenBoth, pack,
                 QByteArray("VRM1-00000000000101\r\nA") + QByteArray(1, '\0') +
                     QByteArray("\xFF\r\n0\r\n0\r\n\r\n\r\n") + Board.toUtf8(),
                 rec));
    QCOMPARE(pack.Maps[0].Title.size(), 3);
}

void TestMapFile::hugeCountStopsAtEndOfFile() {
    // The largest count reads what is there; the help count then lies past the end.
    TPack pack;
    TMessageRecorder rec;
    // 4294967295 info lines are asked for, but only "une ligne" is there; the info keeps it and
    // stops at the end of the file, and the help count line is then missing.
    QVERIFY(
        !Read(osOpenBoth, pack, "VRM1-00000000000101\r\nT\r\n4294967295\r\nune ligne\r\n", rec));
    QCOMPARE(Shown(rec), QStringList{E("Mauvaise taille d'aide")});
    QCOMPARE(pack.Maps[0].Info, QStringLiteral("une ligne"));
}

void TestMapFile::truncatedPackKeepsMapsRead() {
    TPack pack;
    // A leftover title in slot 2 shows that the reader clears slots it does not fill.
    pack.Maps[2].Title = QStringLiteral("reste d'avant");
    TMessageRecorder rec;
    QVERIFY(Read(osOpenBoth, pack, (PackHeader("5") + MapRecord("Un") + MapRecord("Deux")).toUtf8(),
                 rec));
    QCOMPARE(Shown(rec), QStringList{W("Le pack ne comporte que 2 tableaux sur les 5 annoncés")});
    QCOMPARE(pack.MapNb, 2u);
    QCOMPARE(pack.Maps[1].Title, QStringLiteral("Deux"));
    QVERIFY(pack.Maps[2].Title.isEmpty());

    // With extra data, only the announced maps are read.
    QVERIFY(Read(osOpenBoth, pack, (PackHeader("1") + MapRecord("Un") + MapRecord("Deux")).toUtf8(),
                 rec));
    // Count 1 with two maps: only the first is read and MapNb is 1, while the surplus only adds a
    // warning to the recorder, which is not cleared here.
    QCOMPARE(pack.MapNb, 1u);
    QCOMPARE(pack.Maps[0].Title, QStringLiteral("Un"));
}

void TestMapFile::viewPackReadsHeaderOnly() {
    // The map header after the pack header is broken, but view mode never reaches it; MapNb takes
    // the announced 4 although no map is read.
    const QByteArray file = (PackHeader("4", "Vue") + "VRM1-cassé\r\n").toUtf8();
    TPack pack;
    TMessageRecorder rec;
    QVERIFY(Read(osViewPack, pack, file, rec));
    QVERIFY(rec.Shown.isEmpty());
    QCOMPARE(pack.MapNb, 4u);
    QCOMPARE(pack.Title, QStringLiteral("Vue"));
    QCOMPARE(pack.Info, QStringLiteral("Info du pack"));
    // The same file opened for play fails on its first map.
    QVERIFY(!Read(osOpenPack, pack, file, rec));
}

void TestMapFile::idCheck_data() {
    // An identifier is valid only with exactly 14 characters, all from the accepted alphabet, and
    // the right upper-case check characters in the last two places.
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("valid");
    QTest::newRow("example 1") << "00000000000101" << true;
    QTest::newRow("example 10") << "00000000000A0A" << true;
    QTest::newRow("sum 732") << "zzzzzzzzzzzzDC" << true;
    QTest::newRow("lower-case check") << "00000000000A0a" << false;
    QTest::newRow("wrong check") << "00000000000100" << false;
    QTest::newRow("13 characters") << "0000000000011" << false;
    QTest::newRow("15 characters") << "000000000001010" << false;
    QTest::newRow("not in the alphabet") << "0000000000-B0A" << false;
    QTest::newRow("empty") << "" << false;
}

void TestMapFile::idCheck() {
    QFETCH(QString, id);
    QFETCH(bool, valid);
    QCOMPARE(MapIdIsValid(id), valid);
}

// The same seed gives the same sequence of identifiers, and two calls in a row give different
// ones.
void TestMapFile::freshIds() {
    SetIdSeed(7);
    const QString a = NewMapId();
    const QString b = NewMapId();
    QVERIFY(MapIdIsValid(a));
    QVERIFY(MapIdIsValid(b));
    QVERIFY(a != b);
    SetIdSeed(7);
    QCOMPARE(NewMapId(), a);
}

// The bad identifier is cleared on reading; writing puts a fresh valid one into the map and into
// the header line.
void TestMapFile::invalidIdIsRecomputedOnSave() {
    TPack pack;
    TMessageRecorder rec;
    QVERIFY(Read(osOpenBoth, pack, MapRecord("T", "", "", Board, "00000000000102").toUtf8(), rec));
    QVERIFY(pack.Maps[0].ID.isEmpty());
    QVERIFY(WriteMapFile("badid.vrm", pack.Maps[0], nullptr, rec));
    QVERIFY(MapIdIsValid(pack.Maps[0].ID));
    QVERIFY(Get("badid.vrm").startsWith("VRM1-" + pack.Maps[0].ID.toUtf8() + "\r\n"));
}

// Writing a pack gives a map with no identifier a new one in the file only. The pack's own copy
// stays empty, so each write produces a different identifier. A map that already has one,
// ExampleMap(2), keeps it.
void TestMapFile::packWriterGivesCopiesFreshIds() {
    TPack pack;
    pack.Title = QStringLiteral("P");
    pack.MapNb = 2;
    pack.Maps[0] = MapFromRows({"1o"});
    pack.Maps[1] = ExampleMap(2);
    TMessageRecorder rec;
    QVERIFY(WritePackFile("ids.vrp", pack, rec));
    QVERIFY(pack.Maps[0].ID.isEmpty());
    TPack first;
    QVERIFY(ReadMaps(osOpenPack, first, "ids.vrp", rec));
    QVERIFY(WritePackFile("ids.vrp", pack, rec));
    TPack second;
    QVERIFY(ReadMaps(osOpenPack, second, "ids.vrp", rec));
    QVERIFY(rec.Shown.isEmpty());
    QVERIFY(MapIdIsValid(first.Maps[0].ID));
    QVERIFY(first.Maps[0].ID != second.Maps[0].ID);
    QCOMPARE(second.Maps[1].ID, ExampleMap(2).ID);
    // Pack title "P", info count 0 with no info line, then the first map's header.
    QVERIFY(Get("ids.vrp").startsWith("VRP1-2\r\nP\r\n0\r\nVRM1-"));
}

void TestMapFile::savingDuringPlayWritesStart() {
    // Example 7: pawn 2 starts by moving onto a button, which flips both doors.
    TPlay play;
    play.SetMap(ExampleMap(7));
    play.ResetPlay(true);
    const QString solution = play.CurMap().Solution;
    // Plays pairs of solution characters (a pawn code, then a direction) for at least eight moves,
    // and on until the board differs from the example; no move may be blocked.
    for (int i = 0; i < 16 || play.CurMap().Board == ExampleMap(7).Board; i += 2)
        QVERIFY(play.PlayMove(CodeValue(solution[i]), solution[i + 1]) != moBlocked);
    QVERIFY(play.CurMap().PawnPos != ExampleMap(7).PawnPos);
    QVERIFY(play.CurMap().Board != ExampleMap(7).Board);

    QByteArray during;
    // With the play given, WriteMap writes the starting position, so the bytes equal those of the
    // untouched example despite the moved pawns and the changed board.
    WriteMap(during, play.EditMap(), &play);
    TMap example = ExampleMap(7);
    QByteArray start;
    WriteMap(start, example);
    QCOMPARE(during, start);
}

void TestMapFile::failedWriteKeepsOldFile() {
    TMessageRecorder rec;
    TMap map = ExampleMap(1);
    // "afile" is a plain file, so "afile/m.vrm" cannot be created, and the "missing" folder does
    // not exist. Each failure shows one error in three CR LF parts: fixed text, full path and a
    // non-empty reason.
    Put("afile", "x");
    for (const QString name : {"missing/m.vrm", "afile/m.vrm"}) {
        rec.Shown.clear();
        QVERIFY(!WriteMapFile(name, map, nullptr, rec));
        QCOMPARE(rec.Shown.size(), 1);
        QCOMPARE(rec.Shown[0].first, mtError);
        const QStringList parts = rec.Shown[0].second.split(CrLf);
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts[0], QStringLiteral("Erreur lors de l'écriture du fichier"));
        QCOMPARE(parts[1], Dir.filePath(name));
        QVERIFY(!parts[2].isEmpty());
    }

    // A name of 250 characters leaves no room for the temporary file beside it: the write
    // fails before the old file is touched.
    const QString name = QString(246, 'k') + ".vrm";
    // The old content must still be there after the failed write.
    Put(name, "ancien");
    rec.Shown.clear();
    QVERIFY(!WriteMapFile(name, map, nullptr, rec));
    QCOMPARE(rec.Shown.size(), 1);
    QVERIFY(rec.Shown[0].second.startsWith("Erreur lors de l'écriture du fichier\r\n"));
    QCOMPARE(Get(name), QByteArray("ancien"));
}

void TestMapFile::folderIsNoFile() {
    // A folder bearing a map file's name is reported as a file that does not exist.
    QVERIFY(QDir(Dir.path()).mkpath("dossier.vrm"));
    TPack pack;
    TMessageRecorder rec;
    QVERIFY(!ReadMaps(osOpenBoth, pack, "dossier.vrm", rec));
    QCOMPARE(Shown(rec), QStringList{E("Le fichier dossier.vrm n'existe pas")});
}

void TestMapFile::readFailureIsShown() {
    TFailingDevice device;
    // Opening succeeds, and only reads fail; the last argument of ReadMaps supplies the path shown
    // in the message, and the last message is the one checked.
    QVERIFY(device.open(QIODevice::ReadOnly));
    TPack pack;
    TMessageRecorder rec;
    QVERIFY(!ReadMaps(osOpenBoth, pack, device, rec, "/jeu/t.vrm"));
    QCOMPARE(Shown(rec).last(),
             E("Erreur lors de la lecture du fichier\r\n/jeu/t.vrm\r\ndisque illisible"));
}

void TestMapFile::lineBreakInTitleStaysOnItsLine() {
    // A break in a title would split the record; it is written as a space.
    TMap map = ExampleMap(1);
    map.Title = QStringLiteral("Deux\r\nlignes");
    TMessageRecorder rec;
    QVERIFY(WriteMapFile("titre.vrm", map, nullptr, rec));
    TPack pack;
    QVERIFY(ReadMaps(osOpenBoth, pack, "titre.vrm", rec));
    QVERIFY(rec.Shown.isEmpty());
    // The CR LF in the title comes back as one space, and the record still reads without messages.
    QCOMPARE(pack.Maps[0].Title, QStringLiteral("Deux lignes"));
}

// Runs every private slot in order without creating a GUI application.
QTEST_GUILESS_MAIN(TestMapFile)
#include "tst_mapfile.moc"
