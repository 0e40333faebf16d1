#pragma once
// Writing a session's question set from a question list: for each code, the question's line
// of its unit's question file and the question's step lines of its unit's step file, copied
// byte for byte in list order, into set NN (step file "2888" & NN, question file
// "2888" & NN + 50, data folder). Unit u's own set is 20 + u.
//
// Every code is checked before anything is written: a whole four-digit code, its unit within
// the bank (0 to unitCount - 1, at most 19 so that unit sets stay within 20-39), the question
// present in the unit (a non-blank line with a step count of at least 1) and its whole step
// block present in the unit's step file. An invalid code, or a unit file that cannot be read,
// throws RunError and leaves the old set untouched, so a session never runs on a set whose
// question lines and step blocks do not line up.

#include <QString>
#include <cstdint>
#include <vector>

namespace questionset {

// Sets written from lists: fixed papers 0-18 and the scratch set 19 (also paper 19).
constexpr int FirstListSet = 0;
constexpr int LastListSet = 19;
// Units have the sets 20 + u, so at most 20 units can be played.
constexpr int MaxUnits = 20;

// Builds set setNumber (0-19) of the data folder from the list (at most 500 codes; a trailing
// partial code is no code). Returns the numeric codes in list order. Throws RunError
// (5 for an invalid list, code or set number; 53 / 75 for a unit file missing or unreadable;
// the write errors of textfile::writeBytes).
std::vector<int16_t> build(const QString& dataPath, const QString& list, int setNumber, int unitCount);

} // namespace questionset
