// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader announces for the window and its controls. Captions are
// full-width characters and the boxes carry no visible caption of their own, so
// buttons and text boxes get spoken names; labels keep their caption as the name
// (it is what the learner needs to hear, the revealed answer included) and get a
// description of their role. Each run time hands these to its own accessibility.
#include "engine/Run.h"
#include "window/FormControls.h"

#include <string>

namespace window {

std::string keypadKeyName(int element);           // "数字 7", "クリア", "小数点"
std::string questionNumberCellName(int question); // "第3問の番号"
std::string resultCellName(int question);         // "第3問の結果"
std::string dotNumberDescription(int dot);        // "点3の番号"
std::string gapDescription(int gap);              // "点3と点4の間の長さ"
// The picture behind the controls, in words: the tape, its dots and their gaps. The
// window's own description.
std::string tapeDescription();

// The spoken name of a button or box ("終了", "答え", "第3問の結果"); none for a label.
std::string accessibleName(ControlId id);
// What a label is for ("見出し", "点3の番号"); none for a button or box.
std::string accessibleDescription(ControlId id);

// What a sighted learner notices the moment it appears, as the controls read it: the
// new question's two dots ("はじめの点の番号 2、おわりの点の番号 3"), said whole even when
// a dot stays the same, and the mark that Input left with the score it reached or the
// correct answer ("第1問の結果 ×、正解は 150").
std::string questionAnnouncement(const FormControls &controls);
std::string markAnnouncement(const FormControls &controls, const engine::Shown &shown);

} // namespace window
