// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Accessibility.h"

#include "engine/Quiz.h"
#include "engine/TapeModel.h"

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace window {

namespace {

// Spoken names of the keys that are not digits.
constexpr char ClearKeyName[] = "クリア";
constexpr char PointKeyName[] = "小数点";

// What each label is for; its caption stays its name.
constexpr char HeadingRole[] = "見出し";
constexpr char InstructionRole[] = "説明";
constexpr char QuestionRole[] = "問題文";
constexpr char UnitRole[] = "答えの単位";
constexpr char ScoreCaptionRole[] = "得点の表示";
constexpr char RevealRole[] = "正しい答えの表示";

// Command2, Text1 and Text2 have no row because accessibleName builds their names from the element
// number. The array size must match the rows: a spare one would hold a null text, which lookUp
// cannot turn into a string.
const std::array<std::pair<ControlName, const char *>, 9> Named{{
    {ControlName::Command1, "終了"},
    {ControlName::Command3, "入力"},
    {ControlName::Command5, "次の問題"},
    {ControlName::Text3, "はじめの点の番号"},
    {ControlName::Text4, "おわりの点の番号"},
    {ControlName::Text5, "答え"},
    {ControlName::Text7, "入力中の数"},
    {ControlName::Text8, "得点"},
    {ControlName::Text6, "制作者"},
}};

// Label4 and Label5 are left out, since accessibleDescription words them by element.
const std::array<std::pair<ControlName, const char *>, 6> Described{{
    {ControlName::Label1, HeadingRole},
    {ControlName::Label2, InstructionRole},
    {ControlName::Label6, QuestionRole},
    {ControlName::Label3, UnitRole},
    {ControlName::Label7, ScoreCaptionRole},
    {ControlName::Label8, RevealRole},
}};

// Scans the table from the top and takes the first match; N is deduced, so one template serves
// both tables despite their different lengths.
template <std::size_t N>
std::string lookUp(const std::array<std::pair<ControlName, const char *>, N> &table, ControlName name)
{
    for (const auto &[control, text] : table) {
        if (control == name)
            return text;
    }
    // A control without a row yields an empty string, which is how a label ends up with no spoken
    // name and a button with no description.
    return {};
}

std::string number(int n)
{
    return std::to_string(n);
}

const std::string JapaneseComma = "、";

// A box as a reader says it: its name, then what it holds.
std::string spoken(const FormControls &controls, ControlId box)
{
    return accessibleName(box) + ' ' + controls.text(box);
}

// The separator goes in front of every part but the first, so a single part comes back unchanged
// and an empty list gives an empty string.
std::string joined(const std::vector<std::string> &parts, const std::string &between)
{
    std::string all;
    for (std::size_t i = 0; i < parts.size(); ++i)
        all += (i == 0 ? std::string() : between) + parts[i];
    return all;
}

} // namespace

// Any element other than the two special keys is read out as its own number, without a range
// check.
std::string keypadKeyName(int element)
{
    if (element == engine::ClearKey)
        return ClearKeyName;
    if (element == engine::PointKey)
        return PointKeyName;
    return "数字 " + number(element);
}

std::string questionNumberCellName(int question)
{
    return "第" + number(question) + "問の番号";
}

std::string resultCellName(int question)
{
    return "第" + number(question) + "問の結果";
}

std::string dotNumberDescription(int dot)
{
    return "点" + number(dot) + "の番号";
}

// A gap has the number of the dot on its left, so gap 3 lies between dots 3 and 4.
std::string gapDescription(int gap)
{
    return "点" + number(gap) + "と点" + number(gap + 1) + "の間の長さ";
}

std::string tapeDescription()
{
    std::vector<std::string> gaps;
    for (int j = 0; j < engine::GapCount; ++j)
        gaps.push_back(number(engine::GapLength(j)) + "mm");
    // Dots count from 0, so the last one's number is one less than DotCount.
    return "記録タイマーのテープの図。点0から点" + number(engine::DotCount - 1) + "まで"
        + number(engine::DotCount) + "個の点が1/" + number(engine::DotsPerSecond)
        + "秒ごとに打たれ、となり合う点の間の長さは順に" + joined(gaps, JapaneseComma) + "。";
}

std::string accessibleName(ControlId id)
{
    switch (id.name) {
    case ControlName::Command2:
        return keypadKeyName(id.element);
    case ControlName::Text1:
        return questionNumberCellName(id.element);
    case ControlName::Text2:
        return resultCellName(id.element);
    default:
        return lookUp(Named, id.name);
    }
}

std::string accessibleDescription(ControlId id)
{
    switch (id.name) {
    case ControlName::Label4:
        return dotNumberDescription(id.element);
    case ControlName::Label5:
        return gapDescription(id.element);
    default:
        return lookUp(Described, id.name);
    }
}

std::string questionAnnouncement(const FormControls &controls)
{
    return spoken(controls, {ControlName::Text3}) + JapaneseComma + spoken(controls, {ControlName::Text4});
}

// Reads the texts back from the controls, so the mark, score and reveal must be written first;
// `shown` only selects the parts, and markedCell must name a real cell, not 0.
std::string markAnnouncement(const FormControls &controls, const engine::Shown &shown)
{
    std::vector<std::string> parts{spoken(controls, {ControlName::Text2, shown.markedCell})};
    if (shown.score)
        parts.push_back(spoken(controls, {ControlName::Text8}));
    // The reveal label has no spoken name, so spoken() would only add a leading space.
    if (shown.reveal)
        parts.push_back(controls.text({ControlName::Label8}));
    return joined(parts, JapaneseComma);
}

} // namespace window
