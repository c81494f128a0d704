#include "scoring/ScoreExport.h"

#include "pictures/PictureFolder.h"
#include "platform/Platform.h"
#include "platform/SafeWriter.h"
#include "scoring/GameRecord.h"
#include "scoring/ScoreSheet.h"
#include "scoring/Standings.h"
#include "settings/GameSettings.h"

#include <algorithm>

const QString ScoreExport::Filter =
    QStringLiteral("CSV-Dateien (*.csv)|*.csv|Alle Dateien (*.*)|*.*");

void ScoreExport::ExportScores()
{
    const QString folder = PictureFolder::FolderPart(m_settings.CurrentPicturePath);
    const std::optional<QString> chosen = m_platform.saveFile(
        folder, ScoreSheet::ProposedFileName(m_platform.today()), Filter, QStringLiteral("csv"));
    if (!chosen)
        return;
    const int error = SafeWriter::write(*chosen, ScoreSheet::Csv(m_record, LastGroupColumn()));
    if (error != 0)
        m_platform.showMessage(
            QStringLiteral("Die Punkte konnten nicht in der Datei \"%1\" gespeichert werden: %2")
                .arg(*chosen, SafeWriter::errorText(error)));
}

int ScoreExport::LastGroupColumn() const
{
    const std::vector<int> visible = Standings::VisibleGroups(m_scoreboard, m_settings);
    // A group that got points keeps its column even when it is no longer shown, so every
    // row's points appear in a running score.
    return std::max(visible.empty() ? 0 : visible.back(), m_record.lastGroupNamed());
}
