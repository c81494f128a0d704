#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The full paths of every picture passed to loading since start, joined without separator.
// A path counts as shown when it occurs anywhere in the text, case included; so after
// a.jpg.bmp was loaded, a.jpg of the same folder counts as shown too.
class ShownList {
public:
    void append(const QString& path) { m_text += path; }
    bool contains(const QString& path) const { return m_text.contains(path, Qt::CaseSensitive); }
    // For each path, whether it counts as shown, exactly as contains() decides; found in one
    // pass over the text instead of one search per path, which for a large folder late in a
    // game would read the whole long text thousands of times.
    std::vector<bool> containsEach(const QStringList& paths) const;
    void clear() { m_text.clear(); }
    const QString& text() const { return m_text; }
    bool operator==(const ShownList&) const = default;

private:
    QString m_text;
};
