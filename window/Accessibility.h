// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader announces for the window and its controls. Captions are
// full-width characters and the boxes carry no visible caption of their own, so
// buttons and text boxes get spoken names; labels keep their caption as the name
// (it is what the learner needs to hear, the revealed answer included) and get a
// description of their role.
#include "engine/Run.h"
#include "window/Controls.h"

#include <QString>
#include <QWidget>

namespace window {

QString keypadKeyName(int element);           // "数字 7", "クリア", "小数点"
QString questionNumberCellName(int question); // "第3問の番号"
QString resultCellName(int question);         // "第3問の結果"
QString dotNumberDescription(int dot);        // "点3の番号"
QString gapDescription(int gap);              // "点3と点4の間の長さ"
// The picture behind the controls, in words: the tape, its dots and their gaps.
QString tapeDescription();

// Gives every control of `form` its accessible name or description, and the form the
// description of the tape.
void describeControls(QWidget &form, const Controls &c);

// What a sighted learner notices the moment it appears, as the controls read it: the
// new question's two dots ("はじめの点の番号 2、おわりの点の番号 3"), said whole even when
// a dot stays the same, and the mark that Input left with the score it reached or the
// correct answer ("第1問の結果 ×、正解は 150").
QString questionAnnouncement(const Controls &c);
QString markAnnouncement(const Controls &c, const engine::Shown &shown);

// Says `sentence` to the screen readers that follow `window`, politely, after what
// they are saying. Qt carries such announcements from 6.8 on (to AT-SPI, to UI
// Automation, to the page's live region); with an older Qt nothing is said.
void announce(QWidget &window, const QString &sentence);

} // namespace window
