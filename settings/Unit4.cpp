#include "settings/Unit4.h"

#include "game/Game.h"
#include "settings/Unit2.h"

#include <QPushButton>

TForm4::TForm4(Game& game, QWidget* parent) : QDialog(parent), m_game(game)
{
    setWindowTitle(QStringLiteral("Einstellungen "));
    resize(412, 561);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(152, 472, 81, 25);
    connect(ok, &QPushButton::clicked, this, [this] { Button1Click(); });
    m_game.requestSettingsClose = [this] { requestClose(); };
}

void TForm4::showModally()
{
    exec();
    FormClose();
}

void TForm4::LoadSettingsHelp() { resize(409, height()); }

void TForm4::Button1Click()
{
    m_inHandler = true;
    m_game.navigator.chooseFolder();
    m_inHandler = false;
    if (m_closePending) {
        m_closePending = false;
        done(QDialog::Accepted);
    }
}

void TForm4::Button4Click()
{
    if (!m_info)
        return;
    m_info->showInstructions();
    m_info->showButtonBar(true);
    m_info->show();
}

void TForm4::FormClose() { m_game.settingsWindowClosed(); }

void TForm4::requestClose()
{
    if (!isVisible()) {
        FormClose();
        return;
    }
    if (m_inHandler)
        m_closePending = true;
    else
        done(QDialog::Accepted);
}
