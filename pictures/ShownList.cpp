#include "pictures/ShownList.h"

#include <QStringMatcher>

#include <algorithm>
#include <string_view>

namespace {

std::u16string_view view(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())};
}

struct Rest {
    std::u16string_view rest; // the path without the prefix all paths share
    qsizetype index;          // its position among the paths asked about
};

} // namespace

std::vector<bool> ShownList::containsEach(const QStringList& paths) const
{
    std::vector<bool> shown(static_cast<size_t>(paths.size()), false);
    if (paths.isEmpty())
        return shown;

    // Every occurrence of a path starts with an occurrence of the prefix all paths share (for
    // the pictures of one folder at least the folder), so only those places need a closer look.
    std::u16string_view prefix = view(paths.constFirst());
    for (const QString& path : paths) {
        const std::u16string_view other = view(path);
        size_t common = 0;
        while (common < prefix.size() && common < other.size() && prefix[common] == other[common])
            ++common;
        prefix = prefix.substr(0, common);
    }

    std::vector<Rest> rests;
    rests.reserve(shown.size());
    for (qsizetype i = 0; i < paths.size(); ++i)
        rests.push_back({view(paths[i]).substr(prefix.size()), i});
    std::sort(rests.begin(), rests.end(),
              [](const Rest& a, const Rest& b) { return a.rest < b.rest; });

    const std::u16string_view text = view(m_text);
    // Marks every rest that the text continues with at start. The rests that share the
    // first depth characters with the text there form one run of the sorted list; a rest
    // exactly depth long is such a match, and the run narrows by the next character.
    const auto markRestsAt = [&](size_t start) {
        auto low = rests.begin();
        auto high = rests.end();
        for (size_t depth = 0; low != high; ++depth) {
            while (low != high && low->rest.size() == depth)
                shown[static_cast<size_t>((low++)->index)] = true;
            if (low == high || start + depth >= text.size())
                return;
            const char16_t next = text[start + depth];
            // A run whose first and last rest go on alike goes on alike throughout.
            if (low->rest[depth] == next && (high - 1)->rest[depth] == next)
                continue;
            low = std::partition_point(low, high,
                                       [&](const Rest& r) { return r.rest[depth] < next; });
            high = std::partition_point(low, high,
                                        [&](const Rest& r) { return r.rest[depth] == next; });
        }
    };

    if (prefix.empty()) {
        for (size_t start = 0; start <= text.size(); ++start)
            markRestsAt(start);
    } else {
        const QStringMatcher matcher(QStringView(prefix.data(), prefix.size()));
        for (qsizetype at = matcher.indexIn(m_text, 0); at >= 0;
             at = matcher.indexIn(m_text, at + 1))
            markRestsAt(static_cast<size_t>(at) + prefix.size());
    }
    return shown;
}
