// String helpers of the readers: exact character sets, no locale, no reads outside the strings.
#include "foundation/StringHelpers.h"

#include <climits>

namespace {
// This set must match isTokenDelimiter: nextToken skips delimiters with that function and finds
// the token's end with this string. A character listed only here could end a token where it
// starts, so pos would stop advancing.
const char* const TOKEN_DELIMITERS = " \t\r\n";
const char* const TRIM_SET = " \n\f\t\v\r";
const char* const LEFT_TRIM_SET = " \t\n";

bool isTokenDelimiter(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
bool isAsciiLetter(char c) { return isAsciiUpper(c) || isAsciiLower(c); }
const char ASCII_CASE_OFFSET = 'a' - 'A';
}

std::string safeSubstring(const std::string& s, const int& pos, const unsigned& len)
{
    // The cast turns -1 into the largest unsigned value, so one comparison rejects both negative
    // and too large positions before substr could throw.
    const std::size_t start = static_cast<unsigned>(pos);
    if (start >= s.size()) {
        return std::string();
    }
    return s.substr(start, len);
}

std::string nextToken(const std::string& line, int& pos)
{
    if (pos < 0) {
        pos = END_OF_LINE_POSITION;
        return std::string();
    }
    std::size_t i = static_cast<std::size_t>(pos);
    while (i < line.size() && isTokenDelimiter(line[i])) {
        ++i;
    }
    if (i >= line.size()) {
        pos = END_OF_LINE_POSITION;
        return std::string();
    }
    // With line " ab cd" and pos 0, i stops at 1 and d is 3, so "ab" is returned and pos becomes
    // 3; the next call returns "cd" and ends the line.
    const std::size_t d = line.find_first_of(TOKEN_DELIMITERS, i);
    // A delimiter beyond INT_MAX cannot be stored in pos, so the whole rest of the line is
    // returned as the last token.
    if (d == std::string::npos || d > static_cast<std::size_t>(INT_MAX)) {
        pos = END_OF_LINE_POSITION;
        return line.substr(i);
    }
    pos = static_cast<int>(d);
    return line.substr(i, d - i);
}

std::string toLowerCase(const std::string& s)
{
    std::string result(s);
    for (char& c : result) {
        if (isAsciiUpper(c)) {
            c = static_cast<char>(c + ASCII_CASE_OFFSET);
        }
    }
    return result;
}

std::string toUpperCase(const std::string& s)
{
    std::string result(s);
    for (char& c : result) {
        if (isAsciiLower(c)) {
            c = static_cast<char>(c - ASCII_CASE_OFFSET);
        }
    }
    return result;
}

std::string trim(const std::string& s)
{
    const std::size_t first = s.find_first_not_of(TRIM_SET);
    if (first == std::string::npos) {
        return std::string();
    }
    // A character outside the set exists here, so this search cannot fail and last is at least
    // first.
    const std::size_t last = s.find_last_not_of(TRIM_SET);
    return s.substr(first, last - first + 1);
}

bool startsWithDigit(const std::string& s) { return !s.empty() && isAsciiDigit(s[0]); }

std::string getFileExtension(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return name;
    }
    const std::size_t separator = name.find_last_of("/\\");
    // A dot before the last separator belongs to a folder: in "a.b/c" the dot is at 1 and the
    // separator at 3, so the result is empty.
    if (separator != std::string::npos && separator > dot) {
        return std::string();
    }
    return name.substr(dot + 1);
}

std::string getFileName(const std::string& path)
{
    const std::size_t separator = path.find_last_of("/\\");
    if (separator == std::string::npos) {
        return path;
    }
    return path.substr(separator + 1);
}

void trimLeftInPlace(std::string& s)
{
    const std::size_t first = s.find_first_not_of(LEFT_TRIM_SET);
    // When only trimmable characters are found, the count is the full size and the string becomes
    // empty.
    s.erase(0, first == std::string::npos ? s.size() : first);
}

std::string splitOffLeadingLetters(std::string& s)
{
    trimLeftInPlace(s);
    std::size_t n = 0;
    // Blanks between and after letters stay in the prefix: "C H 12" yields "C H " and leaves "12".
    while (n < s.size() && (isAsciiLetter(s[n]) || s[n] == ' ')) {
        ++n;
    }
    const std::string letters = s.substr(0, n);
    s.erase(0, n);
    return letters;
}

std::string splitOffLeadingNumber(std::string& s)
{
    if (s.empty()) {
        return std::string();
    }
    trimLeftInPlace(s);
    if (s.empty() || !(isAsciiDigit(s[0]) || s[0] == '-')) {
        return std::string();
    }
    // Counting starts at 1 because the first character has been accepted already. A lone "-" is
    // therefore returned, and "1.2.3x" yields "1.2.3": the text need not be a well-formed number.
    std::size_t n = 1;
    while (n < s.size() && (isAsciiDigit(s[n]) || s[n] == '.')) {
        ++n;
    }
    const std::string number = s.substr(0, n);
    s.erase(0, n);
    return number;
}
