#pragma once
// FrmChengji: the score report of a handed-in exam, a borderless maximised window. Its load
// ends the exam: it scores the 40 questions (2.5 points each completed one), writes the
// records (marked book, the paper's wrong list, wrong-answer book, exam history) and shows a
// grid of 40 result buttons; a click on one shows the question's requirement. Three buttons
// review the wrong questions (Command3), review the paper (Command1) or return to the home
// page's papers tab (Command2).

#include "ScoreReport.h"
#include "core/FormTimer.h"
#include "core/VemoButton.h"

#include <QPixmap>
#include <QWidget>
#include <array>

class QFrame;
class QLabel;

class FrmChengji : public QWidget {
    Q_OBJECT
public:
    FrmChengji();

    // The program-wide report, created (which scores and records) and shown maximised.
    static FrmChengji* showReport();
    static bool isLoaded();
    static bool unload();

    QLabel* Picture1 = nullptr;
    VemoButton* Command1 = nullptr;
    VemoButton* Command2 = nullptr;
    VemoButton* Command3 = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* Frame1 = nullptr;
    std::array<VemoButton*, 41> CmTNO{}; // 1..40
    QLabel* LblTiMuYQ = nullptr;
    FormTimer Timer1;

    std::array<QString, 41> requirementTexts;
    scoring::ExamResult result;

    void CmTNO_Click(int index);
    void Command1_Click(); // review the paper
    void Command2_Click(); // back to the home page, papers tab
    void Command3_Click(); // review the wrong questions
    void Timer1_Timer();   // centres Picture1

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A close from outside (the window manager's close, Alt+F4) acts as the return button;
    // only the report's own unload closes it.
    void closeEvent(QCloseEvent* event) override;

private:
    void createCommandButtons();
    void createQuestionGrid();
    bool unloading_ = false;
};

// InitShiTi: the review of the paper's wrong questions (set 19), started from the report.
// A paper without wrong questions says so and the report stays open; a list that cannot be
// built is reported, the candidate is told, and the report stays open.
void InitShiTi();
