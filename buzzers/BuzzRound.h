#pragma once

#include "buzzers/BuzzState.h"

#include <optional>

class Scoreboard;
struct GameSettings;
struct RevealState;

// The rules of the buzzers. They are armed while a picture is on screen with a piece still
// covered; a group that plays (within the group count) and is not locked out may buzz once
// per picture. The earliest buzz whose group is not locked out has the turn and awaits the
// quiz master's judgement; a wrong answer locks its group out and hands the turn to the next
// buzz in time order, or, with none left, arms the buzzers again.
class BuzzRound {
public:
    using Clock = BuzzState::Clock;

    BuzzRound(BuzzState& state, const RevealState& reveal, const Scoreboard& scoreboard,
              const GameSettings& settings)
        : m_state(state), m_reveal(reveal), m_scoreboard(scoreboard), m_settings(settings)
    {
    }

    enum class Outcome { Ignored, Queued };
    // A buzz of group 1..10 at the moment `when`; it takes its place in time order, so a buzz
    // handled late but made earlier goes before those made after it.
    Outcome buzz(int group, Clock::time_point when);
    // The buzz that awaits judgement, if any.
    std::optional<BuzzState::Buzz> turn() const;
    bool awaitingJudgement() const { return turn().has_value(); }
    // The group whose letter the room sees over the picture, 0 for none: the turn's, until
    // nothing is covered any more.
    int shownLetter() const;
    // Wrong: the group with the turn is locked out for this picture. Returns the judged buzz;
    // nothing when no buzz awaited judgement.
    std::optional<BuzzState::Buzz> judgeWrong();
    // The picture was awarded: the buzzing for it is over.
    void decide() { m_state.decided = true; }
    // The picture's award was taken back: the buzzes are as they were before it, so the
    // group with the turn awaits judgement again.
    void undecide() { m_state.decided = false; }
    // A new picture: no buzzes, nobody locked out.
    void clear() { m_state = BuzzState(); }

    // Whether buzzes are taken at all now.
    bool armed() const;

    enum class Light { Hidden, Off, Armed, Buzzed, LockedOut };
    // What the quiz master's light of group 1..10 shows.
    Light light(int group) const;

private:
    bool plays(int group) const;

    BuzzState& m_state;
    const RevealState& m_reveal;
    const Scoreboard& m_scoreboard;
    const GameSettings& m_settings;
};
