#pragma once
// Judges of the answer box Text1 and the rename box Text2: typed text ("0020" ignoring letter
// case, "0025" with case, on every change), confirmed text ("0024" on Enter, a wrong Enter
// empties the box), the selection of "0023" steps, and the rename of "0021" steps. Text1 also
// switches to the candidate's input method when it gets the focus.
//
// Expected texts are looked up anew at every judgement. An expected text splits at its first
// "|" into two accepted alternatives (without "|" both are the whole text). Around a typed text
// blanks do not count; letter case counts only where said.

#include "JudgeHost.h"
#include "JudgeSupport.h"

#include "formats/StepText.h"

#include <QString>

class TextJudge {
public:
    explicit TextJudge(JudgeHost& host);

    // Text1's text changed to `text` (typed, pasted or emptied by a judge). The text the box
    // already holds is no change: the layout's own texts are not judged.
    bool text1Changed(const QString& text);
    // A key was released in Text1 (virtual-key code).
    bool text1KeyUp(int keyCode);
    // A mouse button was pressed / released in Text1; `selectedText` is the selection then.
    void text1MouseDown();
    bool text1MouseUp(const QString& selectedText);
    // Text1 got the keyboard focus: with the input-method setting on, the chosen input method
    // is switched on once the desktop's input method has been told of the box's focus.
    void text1GotFocus();
    // Text2's text changed to `text`.
    bool text2Changed(const QString& text);

    // Shared with the hot spot's "0026" judge: the box's text, trimmed and lower-cased, equals
    // an alternative of the expected text of columns 109-111, trimmed and lower-cased.
    bool holdsExpectedIgnoringCase(const QString& boxText) const;

    // Only the characters with codes 33..126: no blanks, no control characters, no non-ASCII.
    static QString reduced(const QString& text);

private:
    steptext::Alternatives expectedAlternatives() const;

    JudgeHost& host_;
    std::optional<judging::StepStamp> text1Press_;
};
