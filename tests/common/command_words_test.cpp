// The one word parser under each program's blank rule: what a word is, where
// the next one begins, and which characters separate them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/command_words.h"
#include "tests/support/text.h"

namespace {

std::vector<std::string> Words(const std::string& line, WordBlanks blanks) {
    const Text t = support::ToText(line);
    std::vector<std::string> words;
    Text word;
    for (u16 at = NextWord(t, 0, word, blanks); word.len > 0; at = NextWord(t, at, word, blanks))
        words.push_back(std::string(word.ch, word.len));
    return words;
}

using W = std::vector<std::string>;

TEST(CommandWords, EachProgramKeepsItsOwnBlanks) {
    const struct {
        const char* line;
        W control, space, spaceTab;
    } cases[] = {
        {"", {}, {}, {}},
        {"   ", {}, {}, {}},
        {" C:", {"C:"}, {"C:"}, {"C:"}},
        {"  C:  /F ", {"C:", "/F"}, {"C:", "/F"}, {"C:", "/F"}},
        // A tab: a blank to all but INSTALL, for which it is part of the word.
        {"\tC:\t/F", {"C:", "/F"}, {"\tC:\t/F"}, {"C:", "/F"}},
        // Other control characters (a CR a batch line left): blanks only to
        // the programs that take numbers and drives.
        {"12\r", {"12"}, {"12\r"}, {"12\r"}},
        {"\x01" "5\x1F" "6", {"5", "6"}, {"\x01" "5\x1F" "6"}, {"\x01" "5\x1F" "6"}},
        // Characters of the upper half belong to a word under every rule.
        {" 1\x84" "2 3", {"1\x84" "2", "3"}, {"1\x84" "2", "3"}, {"1\x84" "2", "3"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Words(c.line, ControlBlanks), c.control) << '"' << c.line << '"';
        EXPECT_EQ(Words(c.line, SpaceBlanks), c.space) << '"' << c.line << '"';
        EXPECT_EQ(Words(c.line, SpaceTabBlanks), c.spaceTab) << '"' << c.line << '"';
    }
}

// The position after a word is where the next search starts; past the last
// word the answer is empty whatever is asked, and a word fills a whole Text.
TEST(CommandWords, TheNextSearchStartsAfterTheWord) {
    const Text t = support::ToText("ab  cd");
    Text word;
    EXPECT_EQ(NextWord(t, 0, word, ControlBlanks), 2);
    EXPECT_EQ(std::string(word.ch, word.len), "ab");
    EXPECT_EQ(NextWord(t, 1, word, ControlBlanks), 2);
    EXPECT_EQ(std::string(word.ch, word.len), "b") << "from inside a word, its rest";
    EXPECT_EQ(NextWord(t, 2, word, ControlBlanks), 6);
    EXPECT_EQ(std::string(word.ch, word.len), "cd");
    EXPECT_EQ(NextWord(t, 6, word, ControlBlanks), 6);
    EXPECT_EQ(word.len, 0);
    EXPECT_EQ(word.ch[0], 0) << "an empty word still ends";

    const Text full = support::ToText(std::string(255, 'x'));
    FirstWord(full, word, SpaceBlanks);
    EXPECT_EQ(word.len, 255);
    EXPECT_EQ(word.ch[255], 0);
}

}  // namespace
