#include "scoring/ScoreExport.h"

#include "pictures/CutOutExport.h"
#include "pictures/PictureFolder.h"
#include "platform/Platform.h"
#include "platform/SafeWriter.h"
#include "scoring/GameRecord.h"
#include "scoring/ScoreSheet.h"
#include "scoring/Standings.h"
#include "settings/GameSettings.h"

#include <QFileInfo>

#include <algorithm>

const QString ScoreExport::Filter =
    QStringLiteral("CSV-Dateien (*.csv)|*.csv|Alle Dateien (*.*)|*.*");

void ScoreExport::ExportScores()
{
    ExportScores(m_platform.today());
}

void ScoreExport::ExportScores(const QDate& playedOn)
{
    // Asked here for the name that will be written, as the cut-out save does; No leads back
    // to the dialog, so an earlier export is never replaced without a word.
    QString startFolder = PictureFolder::FolderPart(m_settings.CurrentPicturePath);
    QString name = ScoreSheet::ProposedFileName(playedOn);
    QString target;
    for (;;) {
        const std::optional<QString> chosen =
            m_platform.saveFile(startFolder, name, Filter, QStringLiteral("csv"));
        if (!chosen)
            return;
        target = *chosen;
        // A folder in the way is no file to replace: writing there fails with a message.
        const QFileInfo existing(target);
        if (!existing.exists() || existing.isDir() ||
            m_platform.askYesNo(CutOutExport::OverwriteQuestion.arg(target)))
            break;
        startFolder = PictureFolder::FolderPart(target);
        name = target.mid(startFolder.size());
    }
    const int error = SafeWriter::write(target, ScoreSheet::Csv(m_record, LastGroupColumn()));
    if (error != 0)
        m_platform.showMessage(
            QStringLiteral("Die Punkte konnten nicht in der Datei \"%1\" gespeichert werden: %2")
                .arg(target, SafeWriter::errorText(error)));
}

int ScoreExport::LastGroupColumn() const
{
    const std::vector<int> visible = Standings::VisibleGroups(m_scoreboard, m_settings);
    // A group that got points keeps its column even when it is no longer shown, so every
    // row's points appear in a running score.
    return std::max(visible.empty() ? 0 : visible.back(), m_record.lastGroupNamed());
}
