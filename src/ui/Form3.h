#pragma once
// The seller register "販売者登録": five sellers of three lines, read from namae.data on every opening. Choosing
// a row shows its seller on the main window at once; saving writes the register and leaves the main window alone.

#include "model/Prompts.h"
#include "store/DataFiles.h"

#include <QWidget>
#include <array>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kavrel {

class Form3 : public QWidget {
    Q_OBJECT
public:
    Form3(store::DataDir dir, Prompts &prompts, QWidget *parent = nullptr);

    // Reads the register into the boxes and shows the window, or brings it to the front. A register that
    // cannot be read is reported and the window is not shown (false).
    bool open();

Q_SIGNALS:
    // The seller for the main window's three seller lines: a row chosen, or the one chosen at closing.
    void sellerChosen(const kavrel::store::Seller &seller);
    // namae.data holds these sellers now.
    void saved(const kavrel::store::SellerRegister &sellers);

private:
    void onOption1Click(int index);
    void onCommand1Click();
    void onCommand2Click();

    store::Seller rowSeller(int index) const;

    store::DataDir m_dir;
    Prompts &m_prompts;

    std::array<QRadioButton *, store::kSellerCount> Option1{};
    std::array<QLineEdit *, store::kSellerCount> Text1{};
    std::array<QLineEdit *, store::kSellerCount> Text2{};
    std::array<QLineEdit *, store::kSellerCount> Text3{};
    QButtonGroup *m_options = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
};

} // namespace kavrel
