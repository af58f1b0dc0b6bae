// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Accessibility.h"

#include "engine/Quiz.h"
#include "engine/TapeModel.h"

#include <QAccessible>
#include <QStringList>
#include <QtGlobal>
#include <utility>

namespace window {

namespace {

// Spoken names of the keys that are not digits.
const char *const ClearKeyName = "クリア";
const char *const PointKeyName = "小数点";

// What each label is for; its caption stays its name.
const char *const HeadingRole = "見出し";
const char *const InstructionRole = "説明";
const char *const QuestionRole = "問題文";
const char *const UnitRole = "答えの単位";
const char *const ScoreCaptionRole = "得点の表示";
const char *const RevealRole = "正しい答えの表示";

} // namespace

QString keypadKeyName(int element)
{
    if (element == engine::ClearKey)
        return QString::fromUtf8(ClearKeyName);
    if (element == engine::PointKey)
        return QString::fromUtf8(PointKeyName);
    return QStringLiteral("数字 %1").arg(element);
}

QString questionNumberCellName(int question)
{
    return QStringLiteral("第%1問の番号").arg(question);
}

QString resultCellName(int question)
{
    return QStringLiteral("第%1問の結果").arg(question);
}

QString dotNumberDescription(int dot)
{
    return QStringLiteral("点%1の番号").arg(dot);
}

QString gapDescription(int gap)
{
    return QStringLiteral("点%1と点%2の間の長さ").arg(gap).arg(gap + 1);
}

QString tapeDescription()
{
    QStringList gaps;
    for (int j = 0; j < engine::GapCount; ++j)
        gaps << QStringLiteral("%1mm").arg(engine::GapLength(j));
    return QStringLiteral("記録タイマーのテープの図。点0から点%1まで%2個の点が1/%3秒ごとに打たれ、"
                          "となり合う点の間の長さは順に%4。")
        .arg(engine::DotCount - 1)
        .arg(engine::DotCount)
        .arg(engine::DotsPerSecond)
        .arg(gaps.join(QStringLiteral("、")));
}

void describeControls(QWidget &form, const Controls &c)
{
    form.setAccessibleDescription(tapeDescription());

    const std::pair<QWidget *, const char *> named[] = {
        {c.Command1, "終了"},
        {c.Command3, "入力"},
        {c.Command5, "次の問題"},
        {c.Text3, "はじめの点の番号"},
        {c.Text4, "おわりの点の番号"},
        {c.Text5, "答え"},
        {c.Text7, "入力中の数"},
        {c.Text8, "得点"},
        {c.Text6, "制作者"},
    };
    for (const auto &[control, name] : named)
        control->setAccessibleName(QString::fromUtf8(name));

    for (int element = c.Command2.first; element <= c.Command2.last; ++element)
        c.Command2[element]->setAccessibleName(keypadKeyName(element));
    for (int i = c.Text1.first; i <= c.Text1.last; ++i) {
        c.Text1[i]->setAccessibleName(questionNumberCellName(i));
        c.Text2[i]->setAccessibleName(resultCellName(i));
    }

    const std::pair<QWidget *, const char *> described[] = {
        {c.Label1, HeadingRole},         {c.Label2[0], InstructionRole},
        {c.Label2[1], InstructionRole},  {c.Label6, QuestionRole},
        {c.Label3, UnitRole},            {c.Label7, ScoreCaptionRole},
        {c.Label8, RevealRole},
    };
    for (const auto &[label, role] : described)
        label->setAccessibleDescription(QString::fromUtf8(role));
    for (int i = c.Label4.first; i <= c.Label4.last; ++i)
        c.Label4[i]->setAccessibleDescription(dotNumberDescription(i));
    for (int j = c.Label5.first; j <= c.Label5.last; ++j)
        c.Label5[j]->setAccessibleDescription(gapDescription(j));
}

namespace {

// A box as a reader says it: its name, then what it holds.
QString spoken(const QLineEdit *box)
{
    return box->accessibleName() + QLatin1Char(' ') + box->text();
}

const QString JapaneseComma = QStringLiteral("、");

} // namespace

QString questionAnnouncement(const Controls &c)
{
    return spoken(c.Text3) + JapaneseComma + spoken(c.Text4);
}

QString markAnnouncement(const Controls &c, const engine::Shown &shown)
{
    QStringList parts{spoken(c.Text2[shown.markedCell])};
    if (shown.score)
        parts << spoken(c.Text8);
    if (shown.reveal)
        parts << c.Label8->text();
    return parts.join(JapaneseComma);
}

void announce(QWidget &window, const QString &sentence)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(&window, sentence);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
#else
    Q_UNUSED(window);
    Q_UNUSED(sentence);
#endif
}

} // namespace window
