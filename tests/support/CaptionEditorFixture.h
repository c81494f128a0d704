#pragma once

#include "GameFixture.h"
#include "ScratchFolder.h"
#include "WhenShown.h"
#include "captions/Unit6textinBild.h"
#include "platform/TextFile.h"

#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>

#include <functional>

// The file's bytes; empty when it cannot be read.
inline QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A caption editor over a game whose current picture is Bild.jpg in a scratch folder; it
// counts the scene compositions and notes those that ran while the editor was hidden.
class CaptionEditorFixture : public GameFixture {
protected:
    CaptionEditorFixture()
    {
        givePicture(300, 200);
        parts(game).settings.CurrentPicturePath = picture;
        QObject::connect(&game, &Game::changed, [this] {
            ++compositions;
            composedWhileHidden += editor.isVisible() ? 0 : 1;
        });
    }

    // Opens the editor and runs the step as soon as it shows; the step ends the modal show.
    // A step that leaves the window open makes the test fail instead of hanging.
    void whileOpen(const std::function<void()>& step)
    {
        bool ran = false;
        runWhenShown(editor, [&] {
            ran = true;
            step();
            if (editor.isVisible()) {
                ADD_FAILURE() << "the editor is still open after the step";
                editor.reject();
            }
        });
        editor.OpenCaptionEditor();
        EXPECT_TRUE(ran);
        EXPECT_FALSE(editor.isVisible());
    }

    // Opens the editor, types the text, ticks "transparent" or not and saves.
    void saveTyped(const QString& text, bool transparent = false)
    {
        whileOpen([&] {
            editor.Memo1()->setPlainText(text);
            editor.CheckBox1()->setChecked(transparent);
            editor.Button1Click();
        });
    }

    QStringList savedLines() const
    {
        return TextFile::readLines(captionFile).value_or(QStringList{QStringLiteral("<none>")});
    }

    ScratchFolder folder;
    const QString picture = folder.pathOf(QStringLiteral("Bild.jpg"));
    const QString captionFile = folder.pathOf(QStringLiteral("Bild.jp0"));
    TForm6textInBild editor{game};
    // Scene compositions (a synchronising one may run others inside), and those of them
    // that ran while the editor was not on the screen.
    int compositions = 0;
    int composedWhileHidden = 0;
};
