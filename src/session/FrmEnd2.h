#pragma once
// The final hand-in confirmation (see FrmEnd1.h).

#include "FrmEnd1.h"

class FrmEnd2 : public HandInDialog {
    Q_OBJECT
public:
    explicit FrmEnd2(QWidget* parent = nullptr);
};
