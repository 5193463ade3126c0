#pragma once
// The list editor "産地・品種": 35 boxes showing one of the two stored lists of the main window. Saving
// writes both list files (each followed by the seller lines the main window shows) and only then takes the
// boxes into the list in memory, so a failed save loses neither the files nor the typing.

#include "model/Prompts.h"
#include "store/DataFiles.h"

#include <QWidget>
#include <array>
#include <functional>

class QLineEdit;
class QPushButton;

namespace kavrel {

enum class EditedList { Origins, Varieties };

class Form2 : public QWidget {
    Q_OBJECT
public:
    // The lists belong to the main window and must outlive this window (it is the main window's child).
    Form2(store::StoredList &originList, store::StoredList &varietyList, std::function<store::Seller()> sellerLines,
          store::DataDir dir, Prompts &prompts, QWidget *parent = nullptr);

    // Shows the window for one list, or brings it to the front, and fills the boxes from memory.
    void openFor(EditedList which);
    EditedList editedList() const { return m_editedList; }

private:
    void onCommand1Click();
    void onCommand2Click();

    store::StoredList &listFor(EditedList which) const;

    store::StoredList &m_originList;
    store::StoredList &m_varietyList;
    std::function<store::Seller()> m_sellerLines;
    store::DataDir m_dir;
    Prompts &m_prompts;
    EditedList m_editedList = EditedList::Origins;

    std::array<QLineEdit *, store::kListSize> Text1{};
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
};

} // namespace kavrel
