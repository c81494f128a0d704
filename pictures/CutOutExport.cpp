#include "pictures/CutOutExport.h"

#include "game/Scene.h"
#include "pictures/CutOutFolder.h"
#include "pictures/CutOutName.h"
#include "pictures/JpegEncoder.h"
#include "pictures/PictureFolder.h"
#include "pictures/TileCheckBoxes.h"
#include "platform/Platform.h"
#include "settings/GameSettings.h"

const QString CutOutExport::OverwriteQuestion =
    QStringLiteral("%1\rDiese Datei ist bereits vorhanden.\rSoll sie ersetzt werden?");

void CutOutExport::SaveCutOut()
{
    const int open = m_tiles.tickedCount(0, CoverTile::Count - 1);
    const QString picturePath = m_settings.CurrentPicturePath;
    // Cut-outs go to a folder of their own inside the picture's folder: beside the pictures
    // they would come up in the game as pictures of their own. Without a picture folder the
    // dialog starts in its default folder.
    const QString pictureFolder = PictureFolder::FolderPart(picturePath);
    CutOutFolder folder(pictureFolder);
    const QString proposal =
        CutOutName::CutOutFileName(folder.path() + picturePath.mid(pictureFolder.size()), open);
    // The scene as it shows now; nothing that happens during the dialog changes it.
    const QImage scene = m_scene.SceneBitmap().copy();

    // The file is written under its lower-cased name, which may be another existing file
    // than the one typed; so the question before overwriting is asked here, for the name
    // that will be written. No leads back to the dialog.
    QString startFolder = folder.path();
    QString name = proposal;
    QString target;
    for (;;) {
        const std::optional<QString> chosen = m_platform.saveFile(
            startFolder, name, QStringLiteral("JPG-Dateien (*.jpg)|*.jpg|Alle Dateien (*.*)|*.*"),
            QStringLiteral("jpg"));
        if (!chosen)
            return;
        target = CutOutName::LowerCaseFileName(*chosen);
        if (!CutOutName::TakenIgnoringCase(target) ||
            m_platform.askYesNo(OverwriteQuestion.arg(target)))
            break;
        startFolder = PictureFolder::FolderPart(*chosen);
        name = chosen->mid(startFolder.size());
    }
    const QString error = JpegEncoder::write(scene, target, Quality);
    if (!error.isEmpty())
        m_platform.showMessage(
            QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden: %2")
                .arg(target, error));
}
