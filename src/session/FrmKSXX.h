#pragma once
// The question panel's candidate-information frame: the candidate's photo, six captions with
// their values (name, seat, sitting, archive number, subject, identity card number) and a
// close button. Laid over the panel's content area, hidden until the candidate-information
// button shows it.

#include "core/VemoButton.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <array>

struct SessionState;

class FrmKSXX : public QFrame {
    Q_OBJECT
public:
    explicit FrmKSXX(QWidget* panel);

    QLabel* Image1 = nullptr;               // candidate photo
    std::array<QLabel*, 6> Label1{};        // field captions
    QLabel* KsName1 = nullptr;
    QLabel* KsZWH1 = nullptr;
    QLabel* KsCC1 = nullptr;
    QLabel* KsDAH1 = nullptr;
    QLabel* KsKM1 = nullptr;
    QLabel* KsSFZ1 = nullptr;
    VemoButton* CmdKSFH = nullptr;          // close

    // Places the photo, the captions and the values at their design rows with font size 9.
    void layOut();
    // Values from the session state: candidateName, seatNumber, examSitting, archiveNumber,
    // moduleName, idCardNumber.
    void fill(const SessionState& s);

    // The value labels in caption order.
    std::array<QLabel*, 6> values() const { return {KsName1, KsZWH1, KsCC1, KsDAH1, KsKM1, KsSFZ1}; }

    // The photo, part of the panel's design.
    static QPixmap designPhoto(const QSize& size);
};
