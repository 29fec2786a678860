// String helpers shared by the molecule readers and the quasi-triangulation file: bounds-safe substrings,
// a tokenizer with an explicit position, ASCII case conversion, trimming, file-name splitting, formula words.
#pragma once

#include <string>

// Position value that nextToken stores when the line holds no further token.
const int END_OF_LINE_POSITION = -1;

// The characters of s from pos, at most len of them; empty when pos (taken as unsigned) is not below the
// length of s, so a negative pos gives an empty string too.
std::string safeSubstring(const std::string& s, const int& pos, const unsigned& len);

// The next token of line at or after pos; tokens are separated by blanks, tabs, carriage returns and line
// feeds. pos moves to the delimiter that ends the token, or to END_OF_LINE_POSITION when the token runs to
// the end of the line or no token is left (the token is then empty). A negative pos gives an empty token.
// Every call either ends the line or moves pos forward, so a loop until the end marker always ends.
std::string nextToken(const std::string& line, int& pos);

// Copies of s with the 7-bit ASCII letters lowered or raised; every other byte is kept.
std::string toLowerCase(const std::string& s);
std::string toUpperCase(const std::string& s);

// s without leading and trailing blanks, line feeds, form feeds, tabs, vertical tabs and carriage returns.
std::string trim(const std::string& s);

// True when the first character of s is a digit 0 to 9; false for an empty string.
bool startsWithDigit(const std::string& s);

// The text after the last "." of the name's last path component (folders end at '/' or '\'); empty when the
// name ends with "." or only its folders hold a "."; a name without any "." is its own extension.
std::string getFileExtension(const std::string& name);

// The last component of path (after the last '/' or '\'), extension included.
std::string getFileName(const std::string& path);

// Removes the leading blanks, tabs and line feeds of s (a leading carriage return, form feed or vertical
// tab stays).
void trimLeftInPlace(std::string& s);

// Left-trims s, then removes and returns its longest prefix of letters and blanks.
std::string splitOffLeadingLetters(std::string& s);

// Left-trims a non-empty s, then removes and returns its leading number: a digit or "-" followed by the
// longest run of digits and "."; empty (s left-trimmed, otherwise unchanged) when s begins otherwise.
std::string splitOffLeadingNumber(std::string& s);
