#pragma once

// What the main window shows besides the picture: the start tip, the menu hint and whether
// the top-level menu entries are visible. The window mirrors these values.
struct TipState {
    bool StartTipVisible = false; // Label3
    bool MenuHintVisible = false; // Label4
    bool MenuBarVisible = true;   // every top-level entry of MainMenu1
    bool operator==(const TipState&) const = default;
};
