#pragma once
// Question codes and question lists.
//
// A question code names a question of the bank: unit * 100 + question, the unit counted from 0
// and the question from 1. In files it is written as exactly four digits, UUQQ.
// A question list is the four-digit codes joined without separator; its count is the length
// divided by 4, rounded down (trailing characters that make no whole code are not a code).
// Its membership form, the list set, holds the codes one by one, so that a four-digit text
// is found in it only as one of the list's codes, never across two of them.
//
// Every reader and builder of lists goes through these functions.

#include <QSet>
#include <QString>
#include <cstdint>

namespace questionlist {

// A session holds at most this many questions, so a list handed to a session is cut to
// MaxSessionCodes codes (MaxSessionChars characters).
constexpr int MaxSessionCodes = 500;
constexpr int MaxSessionChars = MaxSessionCodes * 4;

// The last four characters of "0000" followed by the code's decimal digits ("0007", "1203").
QString codeText(int code);

// The last two characters of "0" & unit, then the last two of "0" & question ("0203").
QString codeText(int unit, int question);

// The number that the first four characters begin with (leading decimal digits only;
// no leading digit gives 0): "0102" -> 102, "01a2" -> 1.
int16_t codeValue(const QString& text);

// True when text is exactly four decimal digits.
bool isCodeText(const QString& text);

// Whether a stored list reads as codes: each of its whole codes is four decimal digits. The
// trailing characters that make no whole code are not a code and are not looked at. Every
// stored list (a book, a paper's wrong list) is held to this one rule.
bool isCodeList(const QString& list);

// The list without the trailing characters that make no whole code.
QString wholeCodes(const QString& list);

// Number of whole codes: length / 4.
int listCount(const QString& list);

// Code i, counted from 1: characters 4i-3 to 4i (shorter or empty past the end of the list).
QString listCode(const QString& list, int i);

// The list set: the list's four-character codes, built once so that each look-up costs the
// same however long the list is (a session looks up each of its questions in a book).
struct ListSet {
    QSet<QString> codes;
    bool isEmpty() const { return codes.isEmpty(); }
};

// The list's codes as a set; a trailing partial code is not a code.
ListSet listSet(const QString& list);

// True when codeText(code) is one of the set's codes.
bool setHas(const ListSet& set, int code);

// True when the four-digit text is one of the list's codes.
bool listHas(const QString& list, const QString& code);

// The first MaxSessionChars characters of the list.
QString listCut(const QString& list);

// The list with the code appended at its end.
QString listAppend(const QString& list, const QString& code);

// The list without its code k (counted from 1); an index outside the list changes nothing.
QString listRemoveAt(const QString& list, int k);

// Position (from 1) of the first code of the list equal to the four-digit text, 0 when none.
int listIndexOf(const QString& list, const QString& code);

} // namespace questionlist
