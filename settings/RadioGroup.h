#pragma once

#include <QGroupBox>
#include <vector>

class QButtonGroup;
class QRadioButton;

// A framed group of options of which at most one is selected; index -1 selects none.
class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString& title, const QStringList& items, QWidget* parent);

    int itemIndex() const;
    // -1 clears the selection; other values out of range go to the nearer end.
    void setItemIndex(int index);
    QRadioButton* item(int index) const { return m_items.at(index); }

signals:
    // Whenever an option becomes selected, by the user or by setItemIndex.
    void changed(int index);

private:
    QButtonGroup* m_buttons = nullptr;
    std::vector<QRadioButton*> m_items;
};
