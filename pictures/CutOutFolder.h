#pragma once

#include <QString>

// The folder where saved cut-outs are proposed: "Ausschnitte" inside the picture's folder,
// made for the save dialog and taken away again when nothing was saved into it. When it
// cannot be made, the picture's folder itself; without a picture folder, none (empty).
class CutOutFolder {
public:
    static const QString Name;

    // pictureFolder ends in a separator, or is empty.
    explicit CutOutFolder(const QString& pictureFolder);
    ~CutOutFolder();
    CutOutFolder(const CutOutFolder&) = delete;
    CutOutFolder& operator=(const CutOutFolder&) = delete;

    // Ends in a separator, or is empty.
    const QString& path() const { return m_path; }

private:
    QString m_path;
    bool m_made = false;
};
