/*
 * Tests reading and writing little-endian binary items: plain and tagged integers, longs, doubles,
 * fixed-width strings, positions counted from 1, Windows-1252 text and files of fixed-size
 * numbered records. Readers throw BinaryFileError on a read past the end, a seek to 0 or an
 * unknown tag. Writers zero-fill any gap left by a seek. Round trips write with BinaryWriter and
 * read the same bytes back with BinaryReader.
 */
#include "ui/BinaryFile.h"

#include "support/TemporaryFolder.h"
#include "ui/AtomicFile.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;
using ui::BinaryFileError;
using ui::BinaryReader;
using ui::BinaryWriter;

Bytes blanks(std::size_t n) {
    return Bytes(n, 0x20);
}

// Joins two byte runs, so that expected output can be written as items followed by padding.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(BinaryWriter, LittleEndianItems) {
    BinaryWriter w;
    w.writeInteger(500);
    w.writeInteger(-2);
    w.writeLong(100000);
    w.writeLong(-2);
    w.writeDouble(1.0);
    w.writeDouble(-2.5);
    w.writeTaggedDouble(1.0);
    w.writeTaggedInteger(7);
    w.writeFixedString("Abc");
    // The expected bytes follow the items in the order written, and the three-character string
    // takes a 30-byte field padded with 27 blanks.
    EXPECT_EQ(w.bytes(),
              (Bytes{0xF4, 0x01, 0xFE, 0xFF, 0xA0, 0x86, 0x01, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0,    0,    0, 0,
                     0,    0,    0xF0, 0x3F, 0,    0,    0,    0,    0,    0,    0x04, 0xC0, 0x05, 0x00, 0, 0,
                     0,    0,    0,    0,    0xF0, 0x3F, 0x02, 0x00, 0x07, 0x00, 'A',  'b',  'c'} +
               blanks(27)));
    // Positions are one-based, so after n bytes are written the position is n + 1.
    EXPECT_EQ(w.position(), w.bytes().size() + 1);
}

TEST(BinaryReader, ReadsTheSameItemsBack) {
    BinaryWriter w;
    w.writeInteger(-32768);
    w.writeLong(2147483647);
    w.writeDouble(0.1);
    w.writeFixedString("Alumina (Al2O3)");
    w.writeTaggedDouble(-1e300);
    w.writeTaggedInteger(32000);
    BinaryReader r(w.bytes());
    EXPECT_EQ(r.readInteger(), -32768);
    EXPECT_EQ(r.readLong(), 2147483647);
    EXPECT_EQ(r.readDouble(), 0.1);
    // A fixed string reads back its whole 30-byte field, padding included.
    EXPECT_EQ(r.readFixedString(), "Alumina (Al2O3)" + std::string(15, ' '));
    const ui::TaggedValue d = r.readTagged();
    EXPECT_EQ(d.tag, ui::kTagDouble);
    EXPECT_EQ(d.value, -1e300);
    const ui::TaggedValue i = r.readTagged();
    EXPECT_EQ(i.tag, ui::kTagInteger);
    EXPECT_EQ(i.value, 32000);
    EXPECT_TRUE(r.atEnd());
    EXPECT_THROW(r.readInteger(), BinaryFileError);
}

TEST(BinaryReader, TaggedLongAndSingle) {
    BinaryReader r(Bytes{0x03, 0x00, 0xA0, 0x86, 0x01, 0x00, // Long 100000
                         0x04, 0x00, 0x00, 0x00, 0xC0, 0x3F, // Single 1.5
                         0x09, 0x00, 0x00, 0x00});           // no such type
    EXPECT_EQ(r.readTagged().value, 100000);
    const ui::TaggedValue single = r.readTagged();
    EXPECT_EQ(single.tag, ui::kTagSingle);
    EXPECT_EQ(single.value, 1.5);
    EXPECT_THROW(r.readTagged(), BinaryFileError);
}

TEST(BinaryReader, ReadsPastTheEndThrow) {
    BinaryReader r(Bytes{0x01, 0x02, 0x03});
    EXPECT_THROW(r.readLong(), BinaryFileError);
    EXPECT_EQ(r.position(), 1u); // a failed read takes nothing
    EXPECT_EQ(r.readInteger(), 0x0201);
    // After the Integer only one byte is left, fewer than the two asked for.
    EXPECT_THROW(r.readFixedString(2), BinaryFileError);
    // Seeking past the end is allowed and only leaves the reader at its end, where a read throws.
    r.seek(10);
    EXPECT_TRUE(r.atEnd());
    EXPECT_THROW(r.readInteger(), BinaryFileError);
}

TEST(BinaryFile, SeekUsesOneBasedPositions) {
    BinaryWriter w;
    w.seek(5);
    w.writeInteger(1);
    w.seek(1);
    w.writeInteger(-1);
    // Seeking to 5 and writing first fills bytes 1 to 4 with zeros; the later write at 1
    // overwrites the first two of them.
    EXPECT_EQ(w.bytes(), (Bytes{0xFF, 0xFF, 0, 0, 0x01, 0x00}));
    EXPECT_EQ(w.position(), 3u);
    BinaryReader r(w.bytes());
    r.seek(5);
    EXPECT_EQ(r.readInteger(), 1);
    EXPECT_THROW(r.seek(0), BinaryFileError);
}

TEST(BinaryFile, HeaderRecordTakes286Bytes) {
    BinaryWriter w;
    w.writeFixedString("Alumina (Al2O3)");
    for (int k = 0; k < 32; ++k)
        w.writeDouble(k);
    EXPECT_EQ(w.bytes().size(), 286u);
    BinaryReader r(w.bytes());
    // The name takes bytes 1 to 30, so double number k, counted from 0, starts at 31 + 8k; for k =
    // 31 that is byte 279.
    r.seek(31 + 8 * 31);
    EXPECT_EQ(r.readDouble(), 31);
}

TEST(FixedString, Windows1252) {
    EXPECT_EQ(ui::toWindows1252("Cr\u00e8me \u00e9 \u20ac \u2122"), "Cr\xE8me \xE9 \x80 \x99");
    EXPECT_EQ(ui::toWindows1252("\u65e5\u00ff\xC3"), "?\xFF?"); // outside the code page; a cut sequence
    EXPECT_EQ(ui::fromWindows1252("\xE9\x80\x81 "), "\u00e9\u20ac\u0081 ");
    // Bytes with no character in the code page map to the control character of the same number and
    // back again, so they survive a round trip.
    EXPECT_EQ(ui::toWindows1252(ui::fromWindows1252("\x81\x8D\x9D")), "\x81\x8D\x9D");

    BinaryWriter w;
    // The width counts bytes: é is one byte in the code page, so "étain" fills five and one blank
    // pads it.
    w.writeFixedString("\u00e9tain", 6);
    w.writeFixedString("a name longer than thirty characters");
    EXPECT_EQ(Bytes(w.bytes().begin(), w.bytes().begin() + 6), (Bytes{0xE9, 't', 'a', 'i', 'n', ' '}));
    EXPECT_EQ(w.bytes().size(), 36u);
    BinaryReader r(w.bytes());
    EXPECT_EQ(r.readFixedString(6), "\u00e9tain ");
    // A name over 30 characters is cut to fit the field.
    EXPECT_EQ(r.readFixedString(), "a name longer than thirty char");
}

TEST(BinaryReader, OpensFiles) {
    TemporaryFolder folder;
    ASSERT_TRUE(ui::saveFileAtomically(folder.file("a.P05"), Bytes{0xF4, 0x01}));
    auto r = BinaryReader::open(folder.file("a.P05"), 2);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->readInteger(), 500);
    EXPECT_FALSE(BinaryReader::open(folder.file("missing.P05"), 2));
}

TEST(RecordFile, FixedRecordsNumberedFromOne) {
    TemporaryFolder folder;
    const std::string path = folder.file("FTTCARACT.$05");
    // Opening without the create flag fails when the file does not exist.
    EXPECT_FALSE(ui::RecordFile::open(path, 8, false));
    {
        auto f = ui::RecordFile::open(path, 8, true);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->recordCount(), 0u);
        // Writing record 3 of an empty file extends it to three records, the first two
        // zero-filled.
        EXPECT_TRUE(f->writeDouble(3, 2.5));
        EXPECT_EQ(f->recordCount(), 3u);
        EXPECT_EQ(f->read(1), Bytes(8, 0));
        EXPECT_EQ(f->readDouble(10), 0.0); // past the end
        // A record of the wrong size is refused.
        EXPECT_FALSE(f->write(1, Bytes(7, 1)));
    }
    std::string content;
    ASSERT_TRUE(ui::readWholeFile(path, content));
    EXPECT_EQ(content, std::string(16, '\0') + std::string("\0\0\0\0\0\0\x04\x40", 8));

    auto f = ui::RecordFile::open(path, 8, false);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->readDouble(3), 2.5);
    EXPECT_TRUE(f->writeDouble(1, -1.0));
    // The moved-to file keeps the open file and its records.
    ui::RecordFile moved = std::move(*f);
    EXPECT_EQ(moved.readDouble(1), -1.0);
    EXPECT_EQ(moved.recordCount(), 3u);
}

} // namespace
