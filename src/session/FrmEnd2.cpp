/*
 * Gives the final hand-in confirmation its object name and prompt.
 */
#include "FrmEnd2.h"

#include "ScoreReport.h"

FrmEnd2::FrmEnd2(QWidget* parent) : HandInDialog(QStringLiteral("FrmEnd2"), scoring::finalHandInPrompt(), parent) {}
