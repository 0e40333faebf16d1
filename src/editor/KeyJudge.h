#pragma once
// Judge of key steps: a key released in the editor window. A 6snn code expects key number nn
// released while exactly the shift keys s are held (1 Shift, 2 Ctrl, 4 Alt); a step with the
// key field ("P" in column 86) expects the shift digit of column 88 and the key number of
// columns 89-90 instead, whatever its code. The shift keys must still be held when the key
// itself is released.

#include "JudgeHost.h"

class KeyJudge {
public:
    explicit KeyJudge(JudgeHost& host);

    // A key was released: its virtual-key code and the shift state at the release.
    bool formKeyUp(int keyCode, int shift);

private:
    JudgeHost& host_;
};
