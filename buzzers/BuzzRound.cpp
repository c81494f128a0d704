/*
 * Applies the buzzing rules to state it only refers to: the turn is not stored but worked out
 * afresh from the time-ordered buzzes and the lockouts. A lockout or a changed group count
 * therefore moves the turn on by itself, and the lights and the shown letter follow.
 */
#include "buzzers/BuzzRound.h"

#include "game/RevealState.h"
#include "scoring/Scoreboard.h"
#include "settings/GameSettings.h"

#include <algorithm>

namespace {

bool isGroup(int group)
{
    return group >= 1 && group <= Groups::Count;
}

} // namespace

bool BuzzRound::plays(int group) const
{
    return isGroup(group) && group <= m_settings.GroupCount;
}

bool BuzzRound::armed() const
{
    return !m_state.decided && m_reveal.anyCovered();
}

BuzzRound::Outcome BuzzRound::buzz(int group, Clock::time_point when)
{
    // plays() must come before the lookup: it keeps the index within the array for group numbers
    // out of range.
    if (!armed() || !plays(group) || m_state.lockedOut[group])
        return Outcome::Ignored;
    std::vector<BuzzState::Buzz>& order = m_state.order;
    if (std::any_of(order.begin(), order.end(),
                    [group](const BuzzState::Buzz& b) { return b.group == group; }))
        return Outcome::Ignored;
    // The place after equal times keeps arrival order: with buzzes at 10 and 20 ms, one at 15 goes
    // between them and another at 20 goes last.
    const auto place =
        std::upper_bound(order.begin(), order.end(), when,
                         [](Clock::time_point t, const BuzzState::Buzz& b) { return t < b.when; });
    order.insert(place, {group, when, m_scoreboard.RemainingPoints});
    return Outcome::Queued;
}

std::optional<BuzzState::Buzz> BuzzRound::turn() const
{
    if (m_state.decided)
        return std::nullopt;
    for (const BuzzState::Buzz& b : m_state.order) {
        // A group hidden since its buzz (fewer groups set) no longer answers.
        if (plays(b.group) && !m_state.lockedOut[b.group])
            return b;
    }
    return std::nullopt;
}

int BuzzRound::shownLetter() const
{
    if (!m_reveal.anyCovered())
        return 0;
    const std::optional<BuzzState::Buzz> current = turn();
    return current ? current->group : 0;
}

std::optional<BuzzState::Buzz> BuzzRound::judgeWrong()
{
    const std::optional<BuzzState::Buzz> judged = turn();
    // The buzz stays in the order, so the entry remains listed while turn() skips it.
    if (judged)
        m_state.lockedOut[judged->group] = true;
    return judged;
}

BuzzRound::Light BuzzRound::light(int group) const
{
    if (!plays(group))
        return Light::Hidden;
    if (m_state.lockedOut[group])
        return Light::LockedOut;
    if (std::any_of(m_state.order.begin(), m_state.order.end(),
                    [group](const BuzzState::Buzz& b) { return b.group == group; }))
        return Light::Buzzed;
    return armed() ? Light::Armed : Light::Off;
}
