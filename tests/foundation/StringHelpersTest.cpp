// Character sets and edge results of the reader string helpers, and tokenizing of CRLF text.
#include "foundation/StringHelpers.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// A start that is negative, at the length or beyond it yields an empty string instead of an
// exception, and a length running past the end is clipped: "ABC" from 1 for 100 gives "BC". The
// last row is a fixed-column read, where the blanks inside the field are kept.
TEST(StringHelpers, SafeSubstringTable)
{
    struct Case {
        std::string s;
        int pos;
        unsigned len;
        std::string expected;
    } cases[] = {
        {"ABC", 3, 1, ""},   {"ABC", -1, 2, ""},  {"ABC", 1, 100, "BC"}, {"ABC", 0, 2, "AB"},
        {"ABC", 2, 0, ""},   {"", 0, 5, ""},      {"ABC", 4, 1, ""},     {"ATOM      1", 6, 5, "    1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(safeSubstring(c.s, c.pos, c.len), c.expected) << c.s << " " << c.pos << " " << c.len;
    }
}

TEST(StringHelpers, NextTokenWalksALine)
{
    // Indices: blanks at 0 and 1, "12" at 2-3, tab at 4, "CA" at 5-6, blank at 7, "x" at 8. The
    // position returned is the delimiter just after the token, or END_OF_LINE_POSITION when the
    // token reaches the end of the text.
    const std::string line = "  12\tCA x";
    struct Step {
        int posBefore;
        std::string token;
        int posAfter;
    } steps[] = {
        {0, "12", 4},
        {4, "CA", 7},
        {7, "x", END_OF_LINE_POSITION},
        {END_OF_LINE_POSITION, "", END_OF_LINE_POSITION},
        {-7, "", END_OF_LINE_POSITION},
    };
    // Position is reloaded from the table for each step, so one wrong step does not spoil the
    // following ones. The last two rows show that the end marker and a negative start both give an
    // empty token and the end marker.
    for (const Step& s : steps) {
        int pos = s.posBefore;
        EXPECT_EQ(nextToken(line, pos), s.token) << "from " << s.posBefore;
        EXPECT_EQ(pos, s.posAfter) << "from " << s.posBefore;
    }
}

TEST(StringHelpers, NextTokenEndsOnBlankAndDelimiterOnlyText)
{
    // Carriage return and newline count as delimiters like blanks. In "AB\nCD E" from 2 the
    // newline is skipped, "CD" occupies 3-4 and the position stops at 5. When only delimiters
    // remain, the end marker must come back, or a caller looping until it appears would never
    // stop.
    struct Case {
        std::string line;
        int pos;
        std::string token;
        int posAfter;
    } cases[] = {
        {"   ", 0, "", END_OF_LINE_POSITION},
        {"", 0, "", END_OF_LINE_POSITION},
        {"AB", 5, "", END_OF_LINE_POSITION},
        {"AB\r", 2, "", END_OF_LINE_POSITION},
        {"AB\r\nCD", 2, "CD", END_OF_LINE_POSITION},
        {"AB\nCD E", 2, "CD", 5},
        {"A\r\n", 1, "", END_OF_LINE_POSITION},
    };
    for (const Case& c : cases) {
        int pos = c.pos;
        EXPECT_EQ(nextToken(c.line, pos), c.token);
        EXPECT_EQ(pos, c.posAfter);
    }
}

TEST(StringHelpers, CaseConversionChangesOnlyAsciiLetters)
{
    // The characters [ ` { @ are the direct neighbours of the letter ranges in ASCII, so an
    // off-by-one range test would alter them. Bytes above 127 must pass through unchanged.
    const std::string mixed = "Fe2+ \xC3\x89l\xE9" "z[`{@";
    EXPECT_EQ(toLowerCase(mixed), "fe2+ \xC3\x89l\xE9" "z[`{@");
    EXPECT_EQ(toUpperCase(mixed), "FE2+ \xC3\x89L\xE9" "Z[`{@");
    EXPECT_EQ(toLowerCase("ABCXYZ"), "abcxyz");
    EXPECT_EQ(toUpperCase("abcxyz"), "ABCXYZ");
    EXPECT_EQ(toUpperCase(""), "");
}

TEST(StringHelpers, TrimTable)
{
    // Trimming works on both ends and covers space, tab, carriage return, newline, form feed and
    // vertical tab; blanks between words stay.
    struct Case {
        std::string s, expected;
    } cases[] = {
        {" \t\r\n", ""}, {"\fAB \v", "AB"}, {"", ""}, {" A B ", "A B"}, {"x", "x"}, {"\r\nC\r\n", "C"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trim(c.s), c.expected);
    }
}

TEST(StringHelpers, TrimLeftInPlaceTable)
{
    // Narrower than trim: only space, tab and newline are removed, so a leading carriage return,
    // form feed or vertical tab stops the trimming. Trailing blanks stay.
    struct Case {
        std::string s, expected;
    } cases[] = {
        {"\rAB", "\rAB"}, {" \t\nAB", "AB"}, {"\fAB", "\fAB"}, {"\vAB", "\vAB"}, {"  ", ""}, {"", ""},
        {"A ", "A "},
    };
    // Copied by value because the call modifies the string it is given.
    for (Case c : cases) {
        trimLeftInPlace(c.s);
        EXPECT_EQ(c.s, c.expected);
    }
}

TEST(StringHelpers, StartsWithDigit)
{
    EXPECT_FALSE(startsWithDigit(""));
    EXPECT_TRUE(startsWithDigit("7 atoms"));
    EXPECT_TRUE(startsWithDigit("0"));
    EXPECT_FALSE(startsWithDigit(" 7"));
    EXPECT_FALSE(startsWithDigit("-7"));
    // Where char is signed this byte is negative, a value that isdigit may not be given directly.
    EXPECT_FALSE(startsWithDigit("\xD9"));
}

TEST(StringHelpers, FileExtensionTable)
{
    // The extension is what follows the last dot of the last path component, with its case kept. A
    // dot in a directory name does not count, so "data.new/model" gives "". A bare name without
    // dot or separator comes back whole: "data" gives "data".
    struct Case {
        std::string name, extension;
    } cases[] = {
        {"1abc.pdb", "pdb"},
        {"a.b.mol2", "mol2"},
        {"data", "data"},
        {"x.", ""},
        {"../data/1aoj", ""},
        {"..\\data\\1aoj", ""},
        {"data.new/model", ""},
        {"../data/1aoj.pdb", "pdb"},
        {"C:\\mol\\1abc.PDB", "PDB"},
        {"dir.d/x.cfg", "cfg"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getFileExtension(c.name), c.extension) << c.name;
    }
}

TEST(StringHelpers, FileNameTable)
{
    // Slash and backslash both separate, even mixed in one path, and the last of either kind
    // decides. A trailing separator leaves an empty name.
    struct Case {
        std::string path, name;
    } cases[] = {
        {"C:\\data\\pdb\\1abc.pdb", "1abc.pdb"},
        {"../data/pdb/1abc.pdb", "1abc.pdb"},
        {"dir/sub\\x.mol2", "x.mol2"},
        {"1abc.pdb", "1abc.pdb"},
        {"folder/", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getFileName(c.path), c.name) << c.path;
    }
}

TEST(StringHelpers, FormulaWordSplitsIntoLetterRunsAndNumbers)
{
    std::string word = "Si1O2";
    std::vector<std::string> parts;
    for (int i = 0; i < 4; ++i) {
        // Each call removes what it returns from word, so alternating the two helpers consumes it:
        // "Si" leaves "1O2", "1" leaves "O2", "O" leaves "2", and "2" leaves nothing.
        parts.push_back(i % 2 == 0 ? splitOffLeadingLetters(word) : splitOffLeadingNumber(word));
    }
    EXPECT_EQ(parts, (std::vector<std::string>{"Si", "1", "O", "2"}));
    EXPECT_EQ(word, "");
}

TEST(StringHelpers, SplitOffLeadingNumberTable)
{
    // Accepted are a minus sign and then digits with dots; a plus sign, an exponent or a leading
    // dot ends the number. The result need not be convertible: "-" and "1.2.3" are returned as
    // they stand. Leading blanks and tabs are dropped, a carriage return is not.
    struct Case {
        std::string s, number, rest;
    } cases[] = {
        {"-12.5x", "-12.5", "x"}, {"1e5", "1", "e5"}, {".5", "", ".5"}, {"+3", "", "+3"}, {"-", "-", ""},
        {"", "", ""},             {" \t7 8", "7", " 8"}, {"\r7", "", "\r7"}, {"1.2.3", "1.2.3", ""},
    };
    for (Case c : cases) {
        EXPECT_EQ(splitOffLeadingNumber(c.s), c.number) << c.number;
        EXPECT_EQ(c.s, c.rest) << c.number;
    }
}

TEST(StringHelpers, SplitOffLeadingLettersTable)
{
    // Blanks inside a run of letters belong to it, so "Na Cl3" splits into "Na Cl" and "3". If the
    // text starts with something else, such as a bracket or a non-ASCII byte, nothing is taken and
    // the string stays whole.
    struct Case {
        std::string s, letters, rest;
    } cases[] = {
        {"  Si1O2", "Si", "1O2"}, {"SiO2", "SiO", "2"}, {"Na Cl3", "Na Cl", "3"}, {"(OH)2", "", "(OH)2"},
        {"\n\tAB", "AB", ""},     {"", "", ""},         {"\xC3\x89t", "", "\xC3\x89t"},
    };
    for (Case c : cases) {
        EXPECT_EQ(splitOffLeadingLetters(c.s), c.letters);
        EXPECT_EQ(c.s, c.rest);
    }
}

namespace {
// Collects the tokens of every line of a file read with std::getline (which keeps the carriage return of a
// CRLF line end); gives up after far more calls than the text could need.
std::vector<std::vector<std::string>> tokenizeFileLines(const std::string& path)
{
    // Binary mode keeps the carriage returns, which text mode would drop on Windows.
    std::ifstream in(path, std::ios::binary);
    std::vector<std::vector<std::string>> lines;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> tokens;
        int pos = 0;
        // A call that finds a token consumes at least one character, so size + 1 calls are enough,
        // even for an empty line, which needs one call to reach the end marker.
        for (std::size_t calls = 0; pos != END_OF_LINE_POSITION && calls <= line.size() + 1; ++calls) {
            const std::string token = nextToken(line, pos);
            // Trailing delimiters cost one more call that returns an empty token, as after "0.5"
            // in "0.5 \r".
            if (!token.empty()) {
                tokens.push_back(token);
            }
        }
        EXPECT_EQ(pos, END_OF_LINE_POSITION) << "tokenizing did not reach the end of: " << line;
        lines.push_back(tokens);
    }
    return lines;
}
}

TEST(StringHelpers, CrlfTextTokenizesToTheEndOfEveryLine)
{
    const std::string path = testing::TempDir() + "crlf_fixture.txt";
    {
        // The enclosing block closes the stream, so the text is flushed before the file is read
        // back.
        std::ofstream out(path, std::ios::binary);
        out << "QTVTX\t1\t0.5 \r\n"
            << "\r\n"
            << "  CA  12\r\n"
            << "x\r\r\n"
            << "last";
    }
    // The blank line still gives an entry, an empty one, and the last line counts although no line
    // end follows it.
    const std::vector<std::vector<std::string>> expected = {
        {"QTVTX", "1", "0.5"}, {}, {"CA", "12"}, {"x"}, {"last"},
    };
    EXPECT_EQ(tokenizeFileLines(path), expected);
    std::remove(path.c_str());
}
