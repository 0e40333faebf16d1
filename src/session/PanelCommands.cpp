#include "PanelCommands.h"

#include <algorithm>

namespace panel {

int clampQuestion(int q, int count)
{
    return std::max(1, std::min(q, count));
}

int previousQuestion(int q, int count)
{
    return clampQuestion(q - 1, count);
}

int nextQuestion(int q, int count)
{
    return clampQuestion(q + 1, count);
}

NavigationButtons navigationButtons(int q, int count)
{
    return {q > 1, q < count};
}

int16_t markedStatus(int16_t status)
{
    return markButtonVisible(status) ? int16_t(status + 2) : status;
}

int16_t unmarkedStatus(int16_t status)
{
    switch (status) {
    case 2: case 3: case 6: case 7:
        return int16_t(status - 2);
    default:
        return status;
    }
}

bool markButtonVisible(int16_t status)
{
    return status == 0 || status == 1 || status == 4 || status == 5;
}

ButtonSet buttonSet(int panelMode)
{
    ButtonSet set;
    set.unfinishedBoxVisible = panelMode != 3;
    for (int i = 5; i <= 10; ++i)
        set.buttons[i - 5] = i > 7 ? !set.unfinishedBoxVisible : set.unfinishedBoxVisible;
    return set;
}

} // namespace panel
