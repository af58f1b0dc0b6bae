// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls of the main window, by name. Control arrays are indexed by their
// element numbers (Text1(1)..Text1(10), Command2(0)..Command2(11), ...).
#include "window/FormControls.h"

#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <QSize>
#include <QtGlobal>
#include <array>
#include <cstddef>

namespace widgets {

inline constexpr QSize ClientSize{window::ClientSize.width, window::ClientSize.height};

// The window's ground behind the picture and the labels: black, the standard scheme's
// button text colour. The window paints it rather than taking it into its palette: a
// palette reaches every control, and each text box and button would then need one of
// its own to keep the platform's colours, which stops the style from drawing alike
// buttons once for all of them.
inline const QColor FormGround{0, 0, 0};

// An element number outside the array is a fault in the program, never something a
// user can cause: it stops the program in every build, naming the element.
template <typename Control, int First, int Last>
class ControlArray {
public:
    static constexpr int first = First;
    static constexpr int last = Last;
    explicit ControlArray(const char *name) : name_(name) {}

    const char *name() const { return name_; }
    Control *&operator[](int element) { return items_[slot(element)]; }
    Control *operator[](int element) const { return items_[slot(element)]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::size_t slot(int element) const
    {
        if (element < First || element > Last)
            qFatal("%s(%d) does not exist: its elements are %d to %d", name_, element, First, Last);
        return static_cast<std::size_t>(element - First);
    }

    const char *name_;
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

    ControlArray<QPushButton, 0, 11> Command2{"Command2"}; // keypad
    ControlArray<QLineEdit, 1, 10> Text1{"Text1"};         // question numbers
    ControlArray<QLineEdit, 1, 10> Text2{"Text2"};         // result cells
    ControlArray<QLabel, 0, 1> Label2{"Label2"};           // instructions
    ControlArray<QLabel, 0, 9> Label4{"Label4"};           // dot numbers
    ControlArray<QLabel, 0, 8> Label5{"Label5"};           // distances between neighbouring dots
};

// Creates every control as a child of `form`, in its place, with its captions, fonts,
// colours, states, stacking and Tab order, each named by objectName ("Text7",
// "Command2(11)"). Also sets the form's own title and client size.
Controls buildControls(QWidget &form);

// The control that has the focus when the window first shows: Next.
QWidget *startFocus(const Controls &c);

// The control the program names `id`; an id the window lacks stops the program.
QWidget *widgetOf(const Controls &c, window::ControlId id);


// Writes `mark` into result cell Text2(`cell`), in the fixed face the marks line up in.
void showMark(const Controls &c, int cell, const QString &mark);

// The program's icon, read from its resource: 16 and 32 pixels.
QIcon programIcon();

} // namespace widgets
