#pragma once

#include "settings/ColorValue.h"

#include <QDialog>
#include <QString>

class Game;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The caption editor: edits the caption of the current picture, one caption line per box
// line, and the caption style. The box has a style of its own that shows how the caption
// will look and that saving writes into every line's header; the sample label shows the
// default caption style, which the game's settings hold.
class TForm6textInBild : public QDialog {
public:
    static const QString SampleText;

    TForm6textInBild(Game& game, QWidget* parent = nullptr);

    // Loads the current picture's caption into the box, the style of its last line into the
    // default caption style, and shows the window modally.
    void OpenCaptionEditor();
    // The box takes size, letter colour and background colour of the default caption style.
    void SyncEditorTextStyle();
    // The box takes font name, letter colour and background colour of the default caption
    // style and keeps its size: what loading the settings does at start.
    void takeDefaultStyleExceptSize();
    // Shows the default caption style in the sample label.
    void showDefaultStyle();

    void FormActivate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    // The caption file that "Schliessen" writes, as computed by the last opening.
    const QString& CaptionFilePath() const { return m_captionFilePath; }

    // The box's own style.
    const QString& memoFontName() const { return m_memoFontName; }
    int memoFontSize() const { return m_memoFontSize; }
    ColorValue memoFontColor() const { return m_memoFontColor; }
    ColorValue memoBackColor() const { return m_memoBackColor; }

    QLabel* Label1() const { return m_label1; }
    QPlainTextEdit* Memo1() const { return m_memo1; }
    QPlainTextEdit* Memo2() const { return m_memo2; }
    QPushButton* Button1() const { return m_button1; }
    QPushButton* Button2() const { return m_button2; }
    QWidget* Panel1() const { return m_panel1; }
    QLabel* LTitel() const { return m_lTitel; }
    QPushButton* Button3() const { return m_button3; }
    QCheckBox* CheckBox1() const { return m_checkBox1; }
    QPushButton* Button4() const { return m_button4; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createControls();
    // Without a picture of its own (the folder placeholder, or no path at all) there is no
    // caption file to read or write.
    bool hasNoPicture() const;
    void applyMemoStyle();
    void fitToContents();

    Game& m_game;
    QString m_captionFilePath;
    QString m_memoFontName = QStringLiteral("Arial");
    int m_memoFontSize = 14;
    ColorValue m_memoFontColor = 255;      // red
    ColorValue m_memoBackColor = 0xFFFFFF; // the text box's usual white

    QLabel* m_label1 = nullptr;
    QPlainTextEdit* m_memo1 = nullptr;
    QPlainTextEdit* m_memo2 = nullptr;
    QPushButton* m_button1 = nullptr;
    QPushButton* m_button2 = nullptr;
    QWidget* m_panel1 = nullptr;
    QLabel* m_lTitel = nullptr;
    QPushButton* m_button3 = nullptr;
    QCheckBox* m_checkBox1 = nullptr;
    QPushButton* m_button4 = nullptr;
};
