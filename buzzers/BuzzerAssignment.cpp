/*
 * Keeps each button with one group at most and turns a press into a group index, trying the exact
 * button first, then the device's only group, then the free group at the device's place.
 */
#include "buzzers/BuzzerAssignment.h"

#include <algorithm>

void BuzzerAssignment::assign(int group, const BuzzerButton& button)
{
    // Clearing comes before storing, so a group given its own button again still ends up holding
    // it.
    for (std::optional<BuzzerButton>& other : m_groups) {
        if (other == button)
            other.reset();
    }
    m_groups.at(group) = button;
}

bool BuzzerAssignment::empty() const
{
    return std::none_of(
        m_groups.begin(), m_groups.end(),
        [](const std::optional<BuzzerButton>& button) { return button.has_value(); });
}

bool BuzzerAssignment::names(const BuzzerDevice& device) const
{
    return std::any_of(m_groups.begin(), m_groups.end(),
                       [&](const std::optional<BuzzerButton>& button) {
                           return button && button->device == device;
                       });
}

int BuzzerAssignment::groupOf(const BuzzerButton& press, int place) const
{
    int deviceGroups = 0;
    int deviceGroup = NoGroup;
    for (int group = 0; group < Groups::Count; ++group) {
        const std::optional<BuzzerButton>& button = m_groups[group];
        if (!button || button->device != press.device)
            continue;
        if (button->button == press.button)
            return group;
        ++deviceGroups;
        deviceGroup = group;
    }
    if (deviceGroups == 1)
        return deviceGroup;
    if (deviceGroups > 1 || place < 0)
        return NoGroup;
    // Assigned groups use up no place: with groups 0 and 2 assigned, place 1 passes group 1 and
    // returns 3.
    for (int group = 0; group < Groups::Count; ++group) {
        if (!m_groups[group] && place-- == 0)
            return group;
    }
    return NoGroup;
}
