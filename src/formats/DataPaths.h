#pragma once
// Where the system's files live. The data folder (the question bank) and the user's ksdata
// folder hold files of the same names with different meanings (288890: step texts / input-method
// setting; 288891: bank index / random papers; 288892: first-run flag / exam history;
// 288895: bank version / downloaded manifest). Each folder has its own path helper taking its
// own kind of name, so a bank file can never be looked for in ksdata or the other way round.
// The question sets' files are named in QuestionSetNames.h.

#include <QString>

// Files of the data folder (bank data; the first-run flag is written once by the start-up).
enum class BankFile {
    StepTexts,     // 288890: texts referred to by step lines
    BankIndex,     // 288891: papers and units, unit sizes, fixed papers
    FirstRunFlag,  // 288892
    BankVersion,   // 288895
    BankModuleId,  // 288899
    ProductInfo,   // 288901
};

// Files of the ksdata folder beside the program (the user's state).
enum class UserFile {
    ImeSetting,    // 288890
    RandomPapers,  // 288891
    ExamHistory,   // 288892
    UnitProgress,  // 288893
    Manifest,      // 288895: the downloaded update manifest
    MarkedBook,    // 288862
    WrongBook,     // 288863
    MarkedFlags,   // 288872: review flags of the marked book
    WrongFlags,    // 288873: review flags of the wrong-answer book
    NoticeRecord,  // 170100
};

namespace datapaths {

// The file name without folder and extension ("288891").
QString nameOf(BankFile f);
QString nameOf(UserFile f);

// dataPath (ending in "/") & name & ".mxy".
QString bankFilePath(const QString& dataPath, BankFile f);

// A file of the data folder as the user finds it in the program folder: the data folder's name,
// "/", the file's name ("wydata/288881.mxy"). path is the file's full path.
QString shownBankFileName(const QString& dataPath, const QString& path);

// The ksdata folder of the program folder, ending in "/".
QString userFolder(const QString& programFolder);

// programFolder & "/ksdata/" & name & ".mxy".
QString userFilePath(const QString& programFolder, UserFile f);

// The wrong questions of a paper slot: ksdata "1824" & NN & ".mxy", NN = the last two
// characters of "0" & slot.
QString paperWrongListPath(const QString& programFolder, int slot);

} // namespace datapaths
