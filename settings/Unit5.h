#pragma once

#include <QDialog>

// The about window. It is created as the very last step of start-up and never shown; its
// existence tells the settings window that start-up is complete.
class TForm5 : public QDialog {
public:
    explicit TForm5(QWidget* parent = nullptr);
};
