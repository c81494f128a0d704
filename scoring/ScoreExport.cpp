#include "scoring/ScoreExport.h"

#include "game/Game.h"
#include "pictures/PictureFolder.h"
#include "platform/SafeWriter.h"
#include "scoring/ScoreSheet.h"
#include "scoring/Standings.h"

#include <algorithm>

const QString ScoreExport::Filter =
    QStringLiteral("CSV-Dateien (*.csv)|*.csv|Alle Dateien (*.*)|*.*");

void ScoreExport::ExportScores()
{
    const QString folder = PictureFolder::FolderPart(m_game.settings.CurrentPicturePath);
    const std::optional<QString> chosen =
        m_game.platform.saveFile(folder, ScoreSheet::ProposedFileName(m_game.platform.today()),
                                 Filter, QStringLiteral("csv"));
    if (!chosen)
        return;
    const int error = SafeWriter::write(*chosen, ScoreSheet::Csv(m_game.record, LastGroupColumn()));
    if (error != 0)
        m_game.platform.showMessage(
            QStringLiteral("Die Punkte konnten nicht in der Datei \"%1\" gespeichert werden: %2")
                .arg(*chosen, SafeWriter::errorText(error)));
}

int ScoreExport::LastGroupColumn() const
{
    const std::vector<int> visible = Standings::VisibleGroups(m_game.scoreboard, m_game.settings);
    // A group that got points keeps its column even when it is no longer shown, so every
    // row's points appear in a running score.
    return std::max(visible.empty() ? 0 : visible.back(), m_game.record.lastGroupNamed());
}
