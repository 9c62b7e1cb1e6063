// The play session's challenges: new maps made by the generator from a code, the daily map, codes
// typed by the player, and the daily history.
#include "rules/ChallengeRandom.h"
#include "session/PlaySession.h"
#include "storage/SavedGame.h"
#include "storage/Settings.h"

#include <QDateTime>

#include <chrono>

namespace {

const QString NoMemoryText =
    QStringLiteral("⛔ Mémoire insuffisante : le défi n'a pas pu être créé.");
const QString NoMapText = QStringLiteral("⛔ Aucun tableau n'a pu être créé pour ce code.");

// A seed for the codes n draws: the clock, so each run of the game draws other codes.
std::uint64_t ClockSeed() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return std::uint64_t(QDateTime::currentMSecsSinceEpoch()) * 0x9E3779B97F4A7C15ull ^
           std::uint64_t(ticks);
}

} // namespace

void TPlaySession::NewChallenge(TChallengeLevel Level) {
    if (Editing) return;
    if (Level != NextLevel) {
        NextLevel = Level;
        // Only a preference: a file that cannot take it says nothing, and this run keeps it.
        TSilentMessenger quiet;
        WriteChallengeLevel(SettingsFilePath(), LevelTitle(Level), quiet);
    }
    NextChallenge();
}

void TPlaySession::NextChallenge() {
    if (Editing) return;
    if (ChallengeStream == 0) ChallengeStream = ClockSeed();
    // The high 30 bits of one SplitMix64 step: every code of the level is as likely.
    const auto number = std::uint32_t(SplitMix64(ChallengeStream) >> 34);
    ShowChallenge(LevelCode(NextLevel, number));
}

void TPlaySession::DailyChallenge() {
    if (Editing) return;
    ShowChallenge(DailyCode(Today()));
}

bool TPlaySession::ChallengeByCode(const QString& Text) {
    if (Editing) return false;
    BeginCommand();
    TChallengeCode code;
    const TCodeCheck check = CheckChallengeCode(Text, Today(), &code);
    if (check != ccValid) {
        ShowMsg(CodeRefusalText(check), mtError);
        return false;
    }
    ShowChallenge(code);
    return true;
}

void TPlaySession::ShowChallenge(const TChallengeCode& Code) {
    if (Editing) return;
    BeginCommand();
    if (!ConfirmDiscard()) return;
    Resume.reset();
    Search.StartGenerate(Code);
}

void TPlaySession::ChallengeMade(const TChallengeCode& Code, const TGenerateResult& Result) {
    const std::optional<TResume> resume = std::exchange(Resume, std::nullopt);
    if (Result.Status != gsDone) {
        ShowMsg(Result.Status == gsMemory ? NoMemoryText : NoMapText, mtError);
        return;
    }
    Doc.SetSource(TLoadedMap::File());
    Doc.SetChallenge(Code);
    ShowMap(Result.Map);
    // Made again at start: the game in progress comes back onto the very map it was played on,
    // and only when its moves replay to the stored position.
    if (resume && resume->Code == Code && !Editing && resume->Game.MoveCount > 0 &&
        resume->Game.ID == Play.CurMap().ID) {
        RestoreSavedGame(resume->Game);
        View->BoardChanged();
    }
}

void TPlaySession::RecordDailyWin() {
    const auto& code = Doc.Challenge();
    // A past day's map opened by its code counts in the progress per map only.
    if (!code || !code->Daily || code->Date != Today()) return;
    Keeper.RecordDailyWin(code->Date, Play.MoveCount(), Messenger);
}

QString TPlaySession::ShownInfo() const {
    const QString& info = Play.CurMap().Info;
    const auto& code = Doc.Challenge();
    if (!code || !code->Daily) return info;
    const QString line = Keeper.DailyLine(Today());
    return info.isEmpty() ? line : info + QStringLiteral("\r\n") + line;
}
