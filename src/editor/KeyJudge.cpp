#include "KeyJudge.h"

#include "JudgeSupport.h"
#include "KeyNumbers.h"

KeyJudge::KeyJudge(JudgeHost& host)
    : host_(host)
{
}

bool KeyJudge::formKeyUp(int keyCode, int shift)
{
    const int32_t v = judging::codeValue();
    const bool keyField = judging::columns(86, 86) == QLatin1String("P");
    if (v / 1000 != 6 && !keyField)
        return false;
    int s = (v % 1000) / 100;
    int k = v % 100;
    if (keyField) {
        s = judging::valueOf(88, 88);
        k = judging::valueOf(89, 90);
    }
    if (keyCode != keys::keyCodeOfNumber(k) || shift != s)
        return false;
    host_.doNext();
    return true;
}
