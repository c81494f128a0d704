#pragma once

#include <QString>

// The full paths of every picture passed to loading since start, joined without separator.
// A path counts as shown when it occurs anywhere in the text, case included; so after
// a.jpg.bmp was loaded, a.jpg of the same folder counts as shown too.
class ShownList {
public:
    void append(const QString& path) { m_text += path; }
    bool contains(const QString& path) const { return m_text.contains(path, Qt::CaseSensitive); }
    void clear() { m_text.clear(); }
    const QString& text() const { return m_text; }

private:
    QString m_text;
};
