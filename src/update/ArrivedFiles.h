#pragma once
// The files of a bank update as they arrived, judged before the update's set is committed: each
// by the rule of its kind, and the bank's units as the set would leave them. A body that is not
// whole or not what its name says (an empty answer, a body cut at a wrong length, a network's
// own page answered in the file's place) is found here, before anything is replaced.
//
// Kinds, by where the file goes:
//   data folder  2888NN unit step files (NN 20-39) and question files (NN 70-89), the step
//                texts 288890 and the other 2888xx and 2889xx files: text, not empty; the bank index
//                288891 is the start check's (see startcheck::problemIfReplaced);
//                l3818N help pages: not empty; every other file is a picture and must decode;
//   program folder  sMenu.sys: whole sets of 165 lines; any other file: not empty;
//   ksdata       the user's records: judged as they arrive (records::mayReplaceWith).
// A unit is checked when its question file, its step file or the bank index is among the
// arrived files: the index's question count of the unit is in the question file, and each
// question's step block is whole in the step file that will stand beside it, each line its own
// (questionset::stepBlockProblem, the session start's rule).

#include <QList>
#include <QString>

namespace bankupdate {

struct ArrivedFile {
    QString listed; // place folder and name, as the user is told of it
    QString target; // full path of the file it replaces
    QString stored; // full path where it waits (its side file)
};

struct UnfitFile {
    QString listed;
    QString why; // what is wrong, for the user's box
};

// The arrived files that fail their rule, in the order given, each named once with its first
// fault. dataPath: the installed data folder, ending in "/".
QList<UnfitFile> unfitFiles(const QString& programFolder, const QString& dataPath, const QList<ArrivedFile>& arrived);

// The box's part naming them: "升级服务器给出的文件不完整或有误：…" with each file and why, and that
// no file of the version was replaced.
QString unfitFilesMessage(const QList<UnfitFile>& files);

} // namespace bankupdate
