// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/qt/Controls.h"

#include "engine/Quiz.h"
#include "runtime/qt/CaptionLabel.h"
#include "runtime/qt/Fonts.h"
#include "product/Product.h"

#include <QFrame>
#include <QIcon>
#include <QPalette>
#include <QRect>
#include <QString>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace widgets {

namespace {

// The labels' text in the standard scheme's highlighted-text colour, on the window's
// ground. Both are fixed rather than taken from the desktop theme: the tape is drawn
// in white, yellow and light blue and needs this dark ground, and a dark theme would
// turn the labels white on white.
const QColor HighlightTextColour(255, 255, 255);
const QColor HeadingBackground(0, 0, 192);
const QColor Yellow(255, 255, 0);

const char *const IconResource = ":/tapedrill.ico";
constexpr int HeadingBorderWidth = 1;

// Which of the two faces a control shows its text in, at what size and weight.
struct FaceChoice {
    Face face;
    double points;
    bool bold;
};

constexpr FaceChoice Bold12{Face::Proportional, 12, true};
constexpr FaceChoice Regular12{Face::Proportional, 12, false};
constexpr FaceChoice KeyFont{Face::Proportional, 14.25, true};
constexpr FaceChoice ClearKeyFont{Face::Proportional, 9.75, true};
constexpr FaceChoice RowFont{Face::Proportional, 15.75, true};
constexpr FaceChoice ResultFont{Face::Fixed, 15.75, true};
constexpr FaceChoice DotNumberFont{Face::Proportional, 9.75, false};

enum class LabelLook { Plain, Heading, Reveal };

struct LabelRow {
    QLabel *Controls::*slot;
    const char *name;
    QRect place;
    const char *caption;
    FaceChoice font;
    LabelLook look;
};

// A single text box or button: where it goes, its text or caption, and its font.
template <typename Control>
struct SingleRow {
    Control *Controls::*slot;
    const char *name;
    QRect place;
    const char *text;
    FaceChoice font;
    Qt::Alignment alignment = {}; // of a text box's text; a button centres its caption
};
using TextBoxRow = SingleRow<QLineEdit>;
using ButtonRow = SingleRow<QPushButton>;

// Gaps in the captions are ideographic spaces (U+3000): Text3, Text4 and Text8 sit in them.
const LabelRow SingleLabels[] = {
    {&Controls::Label1, "Label1", {8, 8, 305, 41}, "速さの求め方の練習",
     {Face::Proportional, 24, true}, LabelLook::Heading},
    {&Controls::Label6, "Label6", {64, 72, 377, 17},
     "番目と　　　番目の間の平均の速さを求めなさい。", Bold12, LabelLook::Plain},
    {&Controls::Label7, "Label7", {608, 88, 169, 25}, "得点　　　　　　点",
     {Face::Proportional, 18, false}, LabelLook::Plain},
    {&Controls::Label3, "Label3", {344, 112, 65, 25}, "ｃｍ／秒", Bold12, LabelLook::Plain},
    {&Controls::Label8, "Label8", {424, 104, 169, 25}, "", {Face::Proportional, 18, true},
     LabelLook::Reveal},
};

constexpr Qt::Alignment BoxLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment BoxCentre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment BoxRight = Qt::AlignRight | Qt::AlignVCenter;

const TextBoxRow SingleTextBoxes[] = {
    {&Controls::Text3, "Text3", {32, 68, 33, 25}, "", Bold12, BoxRight},
    {&Controls::Text4, "Text4", {112, 68, 33, 25}, "", Bold12, BoxRight},
    {&Controls::Text8, "Text8", {664, 80, 89, 33}, "", {Face::Proportional, 20.25, false},
     BoxCentre},
    {&Controls::Text5, "Text5", {272, 104, 65, 25}, "", Bold12, BoxRight},
    {&Controls::Text7, "Text7", {576, 376, 145, 33}, "", KeyFont, BoxRight},
    {&Controls::Text6, "Text6", {0, 560, 185, 18}, "Quorvale　Ystrem(2001.5)",
     {Face::Proportional, 8.25, false}, BoxLeft},
};

const ButtonRow SingleButtons[] = {
    {&Controls::Command1, "Command1", {688, 8, 97, 33}, "終　了", Bold12},
    {&Controls::Command3, "Command3", {576, 536, 145, 33}, "入　　力", KeyFont},
    {&Controls::Command5, "Command5", {728, 536, 57, 33}, "次", KeyFont},
};

// Keypad, by element number: 0-9 the digits, 10 clear, 11 the point.
struct KeyRow {
    const char *caption;
    QPoint place;
};
constexpr QSize KeySize(49, 33);
const KeyRow Keypad[] = {
    {"０", {576, 504}}, {"１", {576, 472}}, {"２", {624, 472}}, {"３", {672, 472}},
    {"４", {576, 440}}, {"５", {624, 440}}, {"６", {672, 440}}, {"７", {576, 408}},
    {"８", {624, 408}}, {"９", {672, 408}}, {"クリア", {672, 504}}, {"・", {624, 504}},
};

// Result rows where they are created; Form_Load moves them under the tape.
constexpr QSize RowCellSize(41, 33);
constexpr int RowCreatedLeft = 168;
constexpr int RowCreatedPitch = 40;
constexpr int QuestionRowCreatedTop = 496;
constexpr int ResultRowCreatedTop = 528;

struct InstructionRow {
    QRect place;
    const char *caption;
};
const InstructionRow Instructions[] = {
    {{320, 8, 345, 33},
     "赤の点が記録タイマーの打点です。記録タイマーは１秒間に６０個の点を打ちます。"},
    {{320, 40, 345, 17}, "点０がスタートです。点と点の間は１／６０秒です。"},
};

// Dot-number and distance labels start out empty in the lower left corner, unseen on
// the window's background until the tape is drawn and places them.
constexpr QSize DotNumberSize(17, 17);
const QPoint DotNumbersCreated[] = {
    {16, 496}, {24, 496}, {16, 496}, {16, 504}, {16, 504},
    {16, 504}, {16, 512}, {16, 512}, {16, 512}, {16, 520},
};
constexpr QSize DistanceSize(49, 17);
const QPoint DistancesCreated[] = {
    {56, 520}, {48, 520}, {56, 520}, {56, 528}, {56, 528},
    {56, 528}, {56, 536}, {48, 536}, {56, 536},
};

// One table row for every element of each array.
template <typename Array>
constexpr std::size_t ElementCount = Array::last - Array::first + 1;
static_assert(std::size(Keypad) == ElementCount<decltype(Controls::Command2)>);
static_assert(std::size(Instructions) == ElementCount<decltype(Controls::Label2)>);
static_assert(std::size(DotNumbersCreated) == ElementCount<decltype(Controls::Label4)>);
static_assert(std::size(DistancesCreated) == ElementCount<decltype(Controls::Label5)>);

template <typename Array>
QString elementName(const Array &array, int element)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(array.name())).arg(element);
}

using RoleColour = std::pair<QPalette::ColorRole, QColor>;

// Each role takes its colour in every colour group (active, inactive and disabled),
// and the widget gets one new palette for all of them: every palette change is
// passed on to the widget and its children.
void setColours(QWidget &widget, std::initializer_list<RoleColour> colours)
{
    QPalette palette = widget.palette();
    for (const auto &[role, colour] : colours)
        palette.setColor(role, colour);
    widget.setPalette(palette);
}

QLabel *makeLabel(QWidget &form, const QString &name, QRect place, const char *caption,
                  std::optional<FaceChoice> font, LabelLook look)
{
    // Captions in the proportional face need its narrow ideographic space.
    const bool proportional = font && font->face == Face::Proportional;
    QLabel *label = proportional ? new CaptionLabel(&form) : new QLabel(&form);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setTextFormat(Qt::PlainText);
    label->setText(QString::fromUtf8(caption));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setIndent(0);
    label->setFocusPolicy(Qt::NoFocus);
    if (font)
        label->setFont(controlFont(font->face, font->points, font->bold));

    const bool heading = look == LabelLook::Heading;
    const QColor &text = look == LabelLook::Plain ? HighlightTextColour : Yellow;
    setColours(*label, {{QPalette::Window, heading ? HeadingBackground : FormGround},
                        {QPalette::WindowText, text}});
    label->setAutoFillBackground(true);
    if (heading) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(HeadingBorderWidth);
    }
    label->setVisible(look != LabelLook::Reveal);
    return label;
}

// A box made without a face shows the window's own font until it is given one.
QLineEdit *makeTextBox(QWidget &form, const QString &name, QRect place, const char *text,
                       Qt::Alignment alignment, std::optional<FaceChoice> font, bool enabled)
{
    auto *box = new QLineEdit(&form);
    box->setObjectName(name);
    box->setGeometry(place);
    // The font before the text: a box lays its text out again whenever either changes.
    if (font)
        box->setFont(controlFont(font->face, font->points, font->bold));
    box->setMaxLength(std::numeric_limits<int>::max());
    box->setText(QString::fromUtf8(text));
    box->setAlignment(alignment);
    box->setEnabled(enabled);
    return box;
}

QPushButton *makeButton(QWidget &form, const QString &name, QRect place, const char *caption,
                        FaceChoice font)
{
    auto *button = new QPushButton(QString::fromUtf8(caption), &form);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setFont(controlFont(font.face, font.points, font.bold));
    return button;
}

// Front to back: every text box and button before every label.
std::vector<QWidget *> frontToBack(const Controls &c)
{
    std::vector<QWidget *> order{c.Text8, c.Text6, c.Text5, c.Text4, c.Text3, c.Command1};
    for (QPushButton *key : c.Command2)
        order.push_back(key);
    order.insert(order.end(), {c.Command3, c.Text7, c.Command5});
    for (QLineEdit *cell : c.Text1)
        order.push_back(cell);
    for (QLineEdit *cell : c.Text2)
        order.push_back(cell);

    order.insert(order.end(), {c.Label8, c.Label7, c.Label2[1]});
    for (int j = 8; j >= 1; --j)
        order.push_back(c.Label5[j]);
    order.push_back(c.Label6);
    for (int i = 9; i >= 1; --i)
        order.push_back(c.Label4[i]);
    order.insert(order.end(), {c.Label5[0], c.Label4[0], c.Label3, c.Label2[0], c.Label1});
    return order;
}

std::vector<QWidget *> tabOrder(const Controls &c)
{
    std::vector<QWidget *> order{c.Command5, c.Text7, c.Command3};
    for (int key = 11; key >= 0; --key)
        order.push_back(c.Command2[key]);
    order.insert(order.end(), {c.Command1, c.Text3, c.Text4, c.Text5, c.Text6, c.Text8});
    return order;
}

} // namespace

Controls buildControls(QWidget &form)
{
    form.setWindowTitle(QString::fromUtf8(product::Title));
    form.resize(ClientSize);

    Controls c;
    for (const LabelRow &row : SingleLabels)
        c.*row.slot = makeLabel(form, QString::fromLatin1(row.name), row.place, row.caption,
                                row.font, row.look);
    for (const TextBoxRow &row : SingleTextBoxes)
        c.*row.slot = makeTextBox(form, QString::fromLatin1(row.name), row.place, row.text,
                                  row.alignment, row.font, true);
    for (const ButtonRow &row : SingleButtons)
        c.*row.slot = makeButton(form, QString::fromLatin1(row.name), row.place, row.text,
                                 row.font);

    for (int key = c.Command2.first; key <= c.Command2.last; ++key) {
        const KeyRow &row = Keypad[key];
        c.Command2[key] = makeButton(form, elementName(c.Command2, key), {row.place, KeySize},
                                     row.caption, key == engine::ClearKey ? ClearKeyFont : KeyFont);
    }
    for (int i = c.Text1.first; i <= c.Text1.last; ++i) {
        const int left = RowCreatedLeft + RowCreatedPitch * (i - 1);
        c.Text1[i] = makeTextBox(form, elementName(c.Text1, i),
                                 {{left, QuestionRowCreatedTop}, RowCellSize}, "", BoxCentre,
                                 RowFont, false);
        // An empty cell looks the same in any face: the fixed one comes with the first
        // mark (showMark), so that the window's first frame needs no engine for it.
        c.Text2[i] = makeTextBox(form, elementName(c.Text2, i),
                                 {{left, ResultRowCreatedTop}, RowCellSize}, "", BoxCentre,
                                 std::nullopt, false);
    }
    for (int line = c.Label2.first; line <= c.Label2.last; ++line)
        c.Label2[line] = makeLabel(form, elementName(c.Label2, line), Instructions[line].place,
                                   Instructions[line].caption, Regular12, LabelLook::Plain);
    for (int dot = c.Label4.first; dot <= c.Label4.last; ++dot)
        c.Label4[dot] = makeLabel(form, elementName(c.Label4, dot),
                                  {DotNumbersCreated[dot], DotNumberSize}, "", DotNumberFont,
                                  LabelLook::Plain);
    // The distances show in the window's own font.
    for (int gap = c.Label5.first; gap <= c.Label5.last; ++gap)
        c.Label5[gap] = makeLabel(form, elementName(c.Label5, gap),
                                  {DistancesCreated[gap], DistanceSize}, "", std::nullopt,
                                  LabelLook::Plain);

    const std::vector<QWidget *> stack = frontToBack(c);
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        (*it)->raise();

    const std::vector<QWidget *> tabs = tabOrder(c);
    for (std::size_t k = 1; k < tabs.size(); ++k)
        QWidget::setTabOrder(tabs[k - 1], tabs[k]);
    startFocus(c)->setFocus();
    return c;
}

QWidget *startFocus(const Controls &c)
{
    return c.Command5;
}

QWidget *widgetOf(const Controls &c, window::ControlId id)
{
    using window::ControlName;
    // An array's element out of range is named by the array itself.
    if (!window::elementsOf(id.name) && !window::exists(id))
        qFatal("%s(%d) does not exist: it is no array", window::objectName(id).c_str(), id.element);
    switch (id.name) {
    case ControlName::Text1: return c.Text1[id.element];
    case ControlName::Text2: return c.Text2[id.element];
    case ControlName::Text3: return c.Text3;
    case ControlName::Text4: return c.Text4;
    case ControlName::Text5: return c.Text5;
    case ControlName::Text6: return c.Text6;
    case ControlName::Text7: return c.Text7;
    case ControlName::Text8: return c.Text8;
    case ControlName::Label1: return c.Label1;
    case ControlName::Label2: return c.Label2[id.element];
    case ControlName::Label3: return c.Label3;
    case ControlName::Label4: return c.Label4[id.element];
    case ControlName::Label5: return c.Label5[id.element];
    case ControlName::Label6: return c.Label6;
    case ControlName::Label7: return c.Label7;
    case ControlName::Label8: return c.Label8;
    case ControlName::Command1: return c.Command1;
    case ControlName::Command2: return c.Command2[id.element];
    case ControlName::Command3: return c.Command3;
    case ControlName::Command5: return c.Command5;
    }
    return nullptr;
}


void showMark(const Controls &c, int cell, const QString &mark)
{
    QLineEdit *box = c.Text2[cell];
    box->setFont(controlFont(ResultFont.face, ResultFont.points, ResultFont.bold));
    box->setText(mark);
}

QIcon programIcon()
{
    return QIcon(QString::fromLatin1(IconResource));
}

} // namespace widgets
