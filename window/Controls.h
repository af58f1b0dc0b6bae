#pragma once
// The controls of the main window, by name. Control arrays are indexed by their
// element numbers (Text1(1)..Text1(10), Command2(0)..Command2(11), ...).
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <cassert>

namespace window {

template <typename Control, int First, int Last>
class ControlArray {
public:
    static constexpr int first = First;
    static constexpr int last = Last;
    Control *&operator[](int element)
    {
        assert(element >= First && element <= Last);
        return items_[static_cast<std::size_t>(element - First)];
    }
    Control *operator[](int element) const
    {
        assert(element >= First && element <= Last);
        return items_[static_cast<std::size_t>(element - First)];
    }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::array<Control *, Last - First + 1> items_{};
};

struct Controls {
    QLabel *Label1 = nullptr;       // heading
    QPushButton *Command1 = nullptr; // Quit
    QLineEdit *Text3 = nullptr;     // first dot number of the question
    QLabel *Label6 = nullptr;       // question sentence
    QLineEdit *Text4 = nullptr;     // second dot number of the question
    QLineEdit *Text8 = nullptr;     // score box
    QLabel *Label7 = nullptr;       // score caption
    QLineEdit *Text5 = nullptr;     // answer box
    QLabel *Label3 = nullptr;       // unit
    QLabel *Label8 = nullptr;       // reveal of the correct answer
    QLineEdit *Text7 = nullptr;     // entry box above the keypad
    QPushButton *Command3 = nullptr; // Input
    QPushButton *Command5 = nullptr; // Next
    QLineEdit *Text6 = nullptr;     // credit line

    ControlArray<QPushButton, 0, 11> Command2; // keypad
    ControlArray<QLineEdit, 1, 10> Text1;      // question numbers
    ControlArray<QLineEdit, 1, 10> Text2;      // result cells
    ControlArray<QLabel, 0, 1> Label2;         // instructions
    ControlArray<QLabel, 0, 9> Label4;         // dot numbers
    ControlArray<QLabel, 0, 8> Label5;         // distances between neighbouring dots
};

// Creates every control as a child of `form`, in its place, with its captions, fonts,
// colours, states, stacking and Tab order, each named by objectName ("Text7",
// "Command2(11)"). Also sets the form's own title, background and client size.
Controls BuildControls(QWidget &form);

} // namespace window
