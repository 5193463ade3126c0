#pragma once
// The list editor "産地・品種": 35 boxes showing one of the two stored lists of the main window. Saving
// writes both list files (each followed by the seller lines the main window shows) and only then hands the
// saved list back to the main window, so a failed save loses neither the files nor the typing.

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
    // sellerLines gives the seller the main window shows at the moment of saving.
    Form2(std::function<store::Seller()> sellerLines, store::DataDir dir, Prompts &prompts, QWidget *parent = nullptr);

    // Shows the window for one list, or brings it to the front, and fills the boxes from the main window's
    // lists (both are written on a save).
    void openFor(EditedList which, const store::StoredList &origins, const store::StoredList &varieties);
    EditedList editedList() const { return m_editedList; }

Q_SIGNALS:
    // Both files hold the list now; the main window takes it.
    void saved(kavrel::EditedList which, const kavrel::store::StoredList &list);

private:
    void onCommand1Click();
    void onCommand2Click();

    std::function<store::Seller()> m_sellerLines;
    store::DataDir m_dir;
    Prompts &m_prompts;
    EditedList m_editedList = EditedList::Origins;
    store::StoredList m_origins; // as opened
    store::StoredList m_varieties;

    std::array<QLineEdit *, store::kListSize> Text1{};
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
};

} // namespace kavrel
