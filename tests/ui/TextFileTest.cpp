/*
 * Tests writing and reading text files item by item. The writer starts items at 14-column zones
 * and ends lines with CR LF. It writes numbers with a sign column and a trailing blank, without a
 * leading zero. The reader takes items ended by commas, blanks or line ends and also accepts
 * LF-only files. It throws TextFileError, quoting the item, for anything it cannot read. Files are
 * saved atomically and reopened through the same types.
 */
#include "ui/TextFile.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using ui::NeverSet;
using ui::NumberForm;
using ui::TextFileError;
using ui::TextFileReader;
using ui::TextFileWriter;
using ui::TextItem;

std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

TEST(TextFileWriter, ItemsStartAtPrintZones) {
    TextFileWriter w;
    w.writeLine({2.0, 3.0});
    w.writeLine({1.5, "abc", true, -0.25});
    w.writeLine({std::string(14, 'x'), 1.0});
    w.writeLine({std::string(15, 'x'), false});
    w.writeLine({std::string("\u00e9t\u00e9"), 1.0});
    // Zones are 14 characters wide, not bytes: " 2 " takes 3 and 11 blanks reach the next zone,
    // and "été" counts as 3. An item that fills its zone exactly, like 14 x's, pushes the next
    // item a whole zone further, to column 29. Booleans print as the numbers 1 and 0.
    EXPECT_EQ(w.text(), " 2 " + blanks(11) + " 3 \r\n" + " 1.5 " + blanks(9) + "abc" + blanks(11) + " 1 " +
                            blanks(11) + "-.25 \r\n" + std::string(14, 'x') + blanks(14) + " 1 \r\n" +
                            std::string(15, 'x') + blanks(13) + " 0 \r\n" + "\u00e9t\u00e9" + blanks(11) +
                            " 1 \r\n");
}

TEST(TextFileWriter, SingleItemLines) {
    TextFileWriter w;
    w.writeLine(300.0);
    w.writeLine(-2.5);
    w.writeLine("Alumina");
    w.writeLine(std::string("C:\\Torvane_Files\\a.P05"));
    w.writeLine(true);
    // A NeverSet item writes nothing, giving an empty line like writeEmptyLine.
    w.writeLine({NeverSet{}});
    w.writeEmptyLine();
    w.writeLine(1e-5);
    EXPECT_EQ(w.text(),
              " 300 \r\n-2.5 \r\nAlumina\r\nC:\\Torvane_Files\\a.P05\r\n 1 \r\n\r\n\r\n 1E-05 \r\n");
}

TEST(TextFileWriter, NumberForms) {
    const double x = 0.1 + 0.2;
    // RoundTrip writes enough digits to read back the same double, while Significant15 rounds to
    // 15 significant digits, so 0.1 + 0.2 comes back as 0.3.
    TextFileWriter roundTrip(NumberForm::RoundTrip), significant(NumberForm::Significant15);
    roundTrip.writeLine(x);
    significant.writeLine(x);
    EXPECT_EQ(roundTrip.text(), " .30000000000000004 \r\n");
    EXPECT_EQ(significant.text(), " .3 \r\n");
    EXPECT_EQ(TextFileReader(roundTrip.text()).readNumber(), x);
    EXPECT_EQ(TextFileReader(significant.text()).readNumber(), 0.3);
}

TEST(TextFileReader, ReadsBackWhatTheWriterWrote) {
    const std::string name = "Alumina (Al2O3)" + blanks(15);
    TextFileWriter w;
    w.writeLine({1.5, -2.0, true});
    w.writeLine(name);
    w.writeLine({NeverSet{}});
    w.writeLine(-1e-300);
    w.writeLine(std::string(" padded"));
    w.writeLine(std::string("\"Hot\" zone"));
    w.writeLine(false);
    w.writeLine(std::numeric_limits<double>::infinity());
    w.writeLine(std::nan(""));

    TextFileReader r(w.text());
    EXPECT_EQ(r.readNumber(), 1.5);
    EXPECT_EQ(r.readInteger(), -2);
    EXPECT_TRUE(r.readBool());
    EXPECT_EQ(r.readString(), name); // trailing blanks kept
    // An empty line reads as the number 0.
    EXPECT_EQ(r.readNumber(), 0);    // the empty line
    EXPECT_EQ(r.readNumber(), -1e-300);
    EXPECT_EQ(r.readString(), "padded"); // leading blanks are skipped before every item
    // A text opening with a quote reads back whole and keeps the file in step.
    EXPECT_EQ(r.readString(), "\"Hot\" zone");
    EXPECT_FALSE(r.readBool());
    EXPECT_EQ(r.readNumber(), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(r.readNumber()));
    EXPECT_TRUE(r.atEnd());
    EXPECT_THROW(r.readNumber(), TextFileError);
}

TEST(TextFileReader, LineFeedFilesReadTheSame) {
    // Each input is read once with CR LF and once with LF alone, to show that both line ends give
    // the same items.
    for (const std::string eol : {"\r\n", "\n"}) {
        TextFileReader r(" .05 " + eol + "-.5 ,  1E-05" + eol + eol + "name" + eol + "last line  " + eol);
        EXPECT_EQ(r.readNumber(), 0.05) << eol.size();
        EXPECT_EQ(r.readNumber(), -0.5);
        EXPECT_EQ(r.readNumber(), 1e-5);
        // The line holding 1E-05 is finished by that read, so the empty line after it gives "" and
        // "name" comes next.
        EXPECT_EQ(r.readString(), "");
        EXPECT_EQ(r.readString(), "name");
        // readLine takes the whole line, trailing blanks included.
        EXPECT_EQ(r.readLine(), "last line  ");
        EXPECT_TRUE(r.atEnd());
    }
    TextFileReader noFinalLineEnd("7");
    EXPECT_EQ(noFinalLineEnd.readNumber(), 7);
    EXPECT_TRUE(noFinalLineEnd.atEnd());
}

TEST(TextFileReader, ItemsEndAtCommasBlanksAndLineEnds) {
    // Reading is positional: a text holding a comma is cut there and its rest is the next item.
    TextFileReader r("C:\\a,b.P05\r\n 2  3,4\r\n\"x, y\" , z\r\n 5 \r\n");
    EXPECT_EQ(r.readString(), "C:\\a");
    EXPECT_EQ(r.readString(), "b.P05");
    EXPECT_EQ(r.readNumber(), 2);
    EXPECT_EQ(r.readNumber(), 3);
    EXPECT_EQ(r.readNumber(), 4);
    // Quotes are ordinary characters: the writer never adds them.
    EXPECT_EQ(r.readString(), "\"x");
    EXPECT_EQ(r.readString(), "y\" ");
    EXPECT_EQ(r.readString(), "z");
    EXPECT_EQ(r.readLine(), " 5 ");
    // Past the last line, both readLine and readString throw.
    EXPECT_THROW(r.readLine(), TextFileError);
    EXPECT_THROW(r.readString(), TextFileError);
}

TEST(TextFileReader, BadItemsThrow) {
    EXPECT_THROW(TextFileReader("abc\r\n").readNumber(), TextFileError);
    EXPECT_THROW(TextFileReader("12abc\r\n").readNumber(), TextFileError);
    // 40000 is outside the Integer range, while -32768 is accepted and 2.5 reads as 2.
    EXPECT_THROW(TextFileReader("40000\r\n").readInteger(), TextFileError);
    EXPECT_THROW(TextFileReader("maybe\r\n").readBool(), TextFileError);
    EXPECT_THROW(TextFileReader("").readNumber(), TextFileError);
    EXPECT_EQ(TextFileReader("2.5\r\n").readInteger(), 2);
    EXPECT_EQ(TextFileReader("-32768\r\n").readInteger(), -32768);
}

// What a bad item's error says, which the readers' messages quote: the item, no more than its
// first 20 characters (not bytes), or, for bytes that are not text (a binary file's), only that.
TEST(TextFileReader, ABadItemIsQuotedShortAndOnlyWhenItIsText) {
    // Twenty-five two-byte characters, so the quote holds 20 characters, that is 40 bytes, then
    // the ellipsis.
    std::string accents;
    for (int k = 0; k < 25; ++k)
        accents += "é";
    const struct {
        std::string item;
        bool number; // readNumber, else readBool
        std::string why;
    } cases[] = {
        {"12abc", true, "\"12abc\" is not a number"},
        {"maybe", false, "\"maybe\" is not a Boolean"},
        {std::string(20, '7') + "x", true, "\"" + std::string(20, '7') + "…\" is not a number"},
        {accents, true, "\"" + accents.substr(0, 40) + "…\" is not a number"},
        {"2@\x9f\xe3\xb2", true, "the line is not text"},
        {std::string("1\0", 2) + "2", true, "the line is not text"},
        {"\x1b[2J", false, "the line is not text"},
        {"\xc0\xaf", true, "the line is not text"},     // an overlong "/"
        {"\xed\xa0\x80", true, "the line is not text"}, // a surrogate
        {"\xc2\x85", true, "the line is not text"},     // a control character past ASCII
    };
    // Each read must throw, and its error text must match exactly.
    for (const auto& c : cases) {
        TextFileReader reader(c.item + "\r\n");
        try {
            if (c.number)
                reader.readNumber();
            else
                reader.readBool();
            ADD_FAILURE() << c.why;
        } catch (const TextFileError& e) {
            EXPECT_EQ(e.what(), c.why);
        }
    }
}

TEST(TextFileReader, Booleans) {
    const struct {
        const char* text;
        bool value;
    } cases[] = {{"0", false},     {"1", true},      {"-1", true},       {"True", true},
                 {"#TRUE#", true}, {"False", false}, {"#FALSE#", false}, {"", false}};
    // Numbers read as false only when they are zero. The words read in plain or #-wrapped form,
    // and an empty line reads as false.
    for (const auto& c : cases)
        EXPECT_EQ(TextFileReader(std::string(c.text) + "\r\n").readBool(), c.value) << c.text;
}

TEST(TextFileWriter, SavesAtomicallyAndOpensAgain) {
    TemporaryFolder folder;
    const std::string path = folder.file("Newtrace.$05");
    TextFileWriter w;
    w.writeLine({3.0, std::string("three")});
    ASSERT_TRUE(w.save(path));
    auto r = TextFileReader::open(path, 100);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->readNumber(), 3);
    EXPECT_EQ(r->readString(), "three");
    // Opening a missing file gives an empty result, and saving into a missing folder fails.
    EXPECT_FALSE(TextFileReader::open(folder.file("missing.$05"), 100));
    EXPECT_FALSE(w.save(folder.file("no such folder/x.$05")));
}

} // namespace
