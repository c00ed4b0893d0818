/*
 * Tests how the time a photo or movie was taken is read from file content. For images, the EXIF
 * tags are tried in the order original, digitized, date-time. For movies, the creation time is
 * taken from the mvhd box inside moov, stored as UTC and shown in a given zone. Fixtures are
 * written to a temporary folder and read back: first as named cases, then cut short or bit-flipped
 * to check that the result is always a valid time or none. The box walk is checked to stop after
 * kMostMovieBoxes boxes and to read at most 64 KiB. TakenTimeOf is checked to prefer a time the
 * item already holds.
 */
#include "engine/taken_time.h"

#include "engine/taken_time_readers.h"
#include "engine/test_images.h"
#include "engine/test_photos.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <random>

namespace corvane {
namespace {

using testing::Be32;
using testing::Be64;
using testing::kDateTime;
using testing::kDateTimeDigitized;
using testing::kDateTimeOriginal;
using testing::kMovieEpochToUnix;
using testing::MovieBox;
using testing::MovieBox64;
using testing::MovieBytes;
using testing::MovieHeaderBox;
using testing::TaggedJpeg;
using testing::TempFolder;

// Movie times are UTC; the reader shows them in this zone (summer time in
// June: two hours ahead).
const QTimeZone kBerlin("Europe/Berlin");

// A wall-clock reading labelled UTC. The reader gives local clock readings in this form, so
// expected times are built the same way.
QDateTime Floating(int y, int mo, int d, int h, int mi, int s) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

const QDateTime kMovieCreatedUtc(QDate(2023, 6, 1), QTime(10, 20, 30), Qt::UTC);
// That moment in seconds after the movie epoch.
const uint64_t kMovieCreated = kMovieEpochToUnix + uint64_t(kMovieCreatedUtc.toSecsSinceEpoch());
// At 10:20:30 UTC, summer-time Berlin reads 12:20:30.
const QDateTime kMovieInBerlin = Floating(2023, 6, 1, 12, 20, 30);

// A file-type box with brand "isom", minor version 0 and "isom" as its compatible brand; it starts
// the hand-built movie files.
QByteArray Ftyp() { return MovieBox("ftyp", "isom" + Be32(0) + "isom"); }

// The file name sets the extension, but the cases show that content decides: a tagged JPEG named
// .txt and a movie named .jpg are both read.
struct ReadCase {
  const char* name;
  const char* file;
  QByteArray content;
  std::optional<QDateTime> expected;
};

QList<ReadCase> ReadCases() {
  // One version-0 mvhd box, reused inside moov and in the cases that damage box sizes around it.
  const QByteArray header = MovieHeaderBox(0, kMovieCreated);
  const QByteArray moov = MovieBox("moov", header);
  // A size field of 0 means the box runs to the end of the file. A size field of 1 means a 64-bit
  // size follows. Sizes that point past the enclosing box or below the header length give none.
  return {
      {"original", "a.jpg", TaggedJpeg({{kDateTimeOriginal, "2021:07:04 15:30:12"}}),
       Floating(2021, 7, 4, 15, 30, 12)},
      {"digitized only", "b.jpg", TaggedJpeg({{kDateTimeDigitized, "2020:01:02 03:04:05"}}),
       Floating(2020, 1, 2, 3, 4, 5)},
      {"date-time only", "c.JPG", TaggedJpeg({{kDateTime, "2019:12:31 23:59:59"}}),
       Floating(2019, 12, 31, 23, 59, 59)},
      {"original before the others", "d.jpeg",
       TaggedJpeg({{kDateTime, "2001:01:01 01:01:01"},
                   {kDateTimeDigitized, "2002:02:02 02:02:02"},
                   {kDateTimeOriginal, "2003:03:03 03:03:03"}}),
       Floating(2003, 3, 3, 3, 3, 3)},
      {"digitized before date-time", "e.jpg",
       TaggedJpeg(
           {{kDateTime, "2001:01:01 01:01:01"}, {kDateTimeDigitized, "2002:02:02 02:02:02"}}),
       Floating(2002, 2, 2, 2, 2, 2)},
      {"malformed original falls to date-time", "f.jpg",
       TaggedJpeg({{kDateTimeOriginal, "2021-07-04 15:30:12"}, {kDateTime, "2018:08:08 08:08:08"}}),
       Floating(2018, 8, 8, 8, 8, 8)},
      {"no tags", "g.jpg", TaggedJpeg({}), std::nullopt},
      {"dashes", "h.jpg", TaggedJpeg({{kDateTimeOriginal, "2021-07-04 15:30:12"}}), std::nullopt},
      {"impossible day", "i.jpg", TaggedJpeg({{kDateTimeOriginal, "2021:02:30 10:00:00"}}),
       std::nullopt},
      {"hour 24", "j.jpg", TaggedJpeg({{kDateTimeOriginal, "2021:02:03 24:00:00"}}), std::nullopt},
      {"all zeros", "k.jpg", TaggedJpeg({{kDateTimeOriginal, "0000:00:00 00:00:00"}}),
       std::nullopt},
      {"blank", "l.jpg", TaggedJpeg({{kDateTimeOriginal, "    :  :     :  :  "}}), std::nullopt},
      {"date alone", "m.jpg", TaggedJpeg({{kDateTimeOriginal, "2021:07:04"}}), std::nullopt},
      {"png", "n.png",
       testing::WithExifTags(testing::PngBytes(8, 8), {{kDateTimeOriginal, "2022:11:12 13:14:15"}}),
       Floating(2022, 11, 12, 13, 14, 15)},
      {"tagged jpeg named txt", "o.txt", TaggedJpeg({{kDateTimeOriginal, "2021:07:04 15:30:12"}}),
       Floating(2021, 7, 4, 15, 30, 12)},
      {"mp4 version 0", "p.mp4", MovieBytes("isom", 0, kMovieCreated), kMovieInBerlin},
      {"mov version 1", "q.mov", MovieBytes("qt  ", 1, kMovieCreated), kMovieInBerlin},
      {"3gp", "r.3gp", MovieBytes("3gp5", 0, kMovieCreated), kMovieInBerlin},
      {"movie named jpg", "s.jpg", MovieBytes("isom", 0, kMovieCreated), kMovieInBerlin},
      {"64-bit size before moov", "t.mp4", Ftyp() + MovieBox64("mdat", QByteArray(40, 'x')) + moov,
       kMovieInBerlin},
      {"64-bit moov", "u.mp4", Ftyp() + MovieBox64("moov", header), kMovieInBerlin},
      {"moov running to the end", "v.mp4", Ftyp() + Be32(0) + "moov" + header, kMovieInBerlin},
      {"mvhd after another box", "w.mov",
       MovieBox("wide", {}) + MovieBox("moov", MovieBox("trak", QByteArray(20, 't')) + header),
       kMovieInBerlin},
      {"creation time zero", "x.mp4", MovieBytes("isom", 0, 0), std::nullopt},
      {"no moov", "y.mp4", Ftyp() + MovieBox("mdat", QByteArray(16, 'x')), std::nullopt},
      {"moov cut short", "z.mp4", Ftyp() + moov.left(moov.size() - 60), std::nullopt},
      {"moov size past the end", "aa.mp4", Ftyp() + Be32(moov.size() + 1000) + moov.mid(4),
       std::nullopt},
      {"mvhd size past moov", "ab.mp4",
       Ftyp() + MovieBox("moov", Be32(header.size() + 8) + header.mid(4)), std::nullopt},
      {"box smaller than its header", "ac.mp4", Ftyp() + Be32(4) + "moov" + header, std::nullopt},
      {"64-bit size smaller than its header", "ad.mp4",
       Ftyp() + Be32(1) + "moov" + testing::Be64(12) + header, std::nullopt},
      {"mvhd of an unknown version", "ae.mp4", MovieBytes("isom", 2, kMovieCreated), std::nullopt},
      {"empty", "af.jpg", QByteArray(), std::nullopt},
      {"text", "ag.txt", "just some words", std::nullopt},
  };
}

TEST(ReadTakenTimeTest, ReadsExifAndMovieTimesAndRejectsTheRest) {
  TempFolder folder;
  for (const ReadCase& c : ReadCases()) {
    const QString path = folder.Create({c.file}, c.content).first();
    const std::optional<QDateTime> taken = ReadTakenTime(path, kBerlin);
    EXPECT_EQ(taken, c.expected) << "case " << c.name << ": read "
                                 << (taken ? taken->toString().toStdString() : "none");
  }
}

// A missing path and a folder named like an image both give none rather than failing.
TEST(ReadTakenTimeTest, MissingFileAndFolderHaveNone) {
  TempFolder folder;
  EXPECT_EQ(ReadTakenTime(folder.file("missing.jpg"), kBerlin), std::nullopt);
  EXPECT_EQ(ReadTakenTime(folder.CreateFolder("album.jpg"), kBerlin), std::nullopt);
}

// Trailing NULs and spaces are dropped, but a leading space, a 'T' separator, month 13 or minute
// 60 each give none.
TEST(ParseExifDateTimeTest, TrailingNulsAndSpacesAreIgnored) {
  const struct {
    std::string_view text;
    std::optional<QDateTime> expected;
  } cases[] = {
      {std::string_view("2021:07:04 15:30:12\0", 20), Floating(2021, 7, 4, 15, 30, 12)},
      {"2021:07:04 15:30:12  ", Floating(2021, 7, 4, 15, 30, 12)},
      {" 2021:07:04 15:30:12", std::nullopt},
      {"2021:07:04 15:30:1x", std::nullopt},
      {"2021:13:04 15:30:12", std::nullopt},
      {"2021:07:04 15:60:12", std::nullopt},
      {"2021:07:04T15:30:12", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseExifDateTime(c.text), c.expected) << c.text;
}

// Whatever the damage, a file gives a valid time or none, and never crashes.
void ExpectValidOrNone(const TempFolder& folder, const QString& label, const QByteArray& bytes) {
  const QString path = folder.Create({"damaged"}, bytes).first();
  const std::optional<QDateTime> taken = ReadTakenTime(path, kBerlin);
  EXPECT_TRUE(!taken || taken->isValid()) << label.toStdString();
}

TEST(ReadTakenTimeTest, DamagedImagesHaveNone) {
  TempFolder folder;
  // Every damaged JPEG and PNG fixture must give none, not merely a valid time.
  for (const testing::DamagedImage& damaged : testing::DamagedJpegsAndPngs()) {
    const QString path = folder.Create({damaged.file}, damaged.content).first();
    EXPECT_EQ(ReadTakenTime(path, kBerlin), std::nullopt) << damaged.label;
  }
}

TEST(ReadTakenTimeTest, TruncatedAndFlippedFixturesGiveAValidTimeOrNone) {
  TempFolder folder;
  // A fixed seed makes the same flips run on every run.
  std::mt19937 random(20240601);
  for (const ReadCase& c : ReadCases()) {
    const qsizetype size = c.content.size();
    // The small cuts fall inside the first few header bytes; the others cut at a quarter, at half,
    // and one byte short of the end.
    for (qsizetype cut :
         {qsizetype(1), qsizetype(7), qsizetype(8), qsizetype(12), size / 4, size / 2, size - 1}) {
      // Cuts at or beyond the size are skipped, so an empty fixture gets no cuts at all.
      if (cut < 0 || cut >= size) continue;
      ExpectValidOrNone(folder, QStringLiteral("%1 cut at %2").arg(c.name).arg(cut),
                        c.content.left(cut));
    }
    // An empty fixture has no byte to flip, and random() % 0 would divide by zero.
    if (size == 0) continue;
    for (int round = 0; round < 16; ++round) {
      QByteArray flipped = c.content;
      for (int flip = 0; flip < 4; ++flip) {
        // Each round flips four random bits anywhere in a fresh copy; the same byte may be hit
        // twice.
        const auto at = qsizetype(random() % uint32_t(size));
        flipped[at] = char(flipped[at] ^ (1 << (random() % 8)));
      }
      ExpectValidOrNone(folder, QStringLiteral("%1 flipped, round %2").arg(c.name).arg(round),
                        flipped);
    }
  }
}

// A file that counts the bytes it takes from the disk, read-ahead included.
class CountingFile : public QFile {
 public:
  using QFile::QFile;
  qint64 bytesRead() const { return bytesRead_; }

 protected:
  // QFile's buffered reads go through readData, so bytes fetched ahead of what the reader asked
  // for are counted too.
  qint64 readData(char* data, qint64 most) override {
    const qint64 got = QFile::readData(data, most);
    // Negative error returns and zero at end of file add nothing.
    if (got > 0) bytesRead_ += got;
    return got;
  }

 private:
  qint64 bytesRead_ = 0;
};

// Far less than any of the files below: a walk reads headers, not the file.
constexpr qint64 kMostBytesOfAWalk = 64 * 1024;

// count boxes of the given type with empty payloads, so even a million of them stays cheap to
// build.
QByteArray EmptyBoxes(const char (&type)[5], int count) {
  return MovieBox(type, {}).repeated(count);
}

struct WalkCase {
  const char* name;
  QByteArray content;
  bool found;
};

// The walk reads moov and mvhd as boxes too: with `count` boxes before moov
// and none before mvhd it reads count + 2.
QList<WalkCase> WalkCases() {
  const QByteArray header = MovieHeaderBox(0, kMovieCreated);
  const QByteArray moov = MovieBox("moov", header);
  // kMostMovieBoxes - 2 free boxes plus moov and mvhd makes exactly the limit, and one more free
  // box puts mvhd past it. Boxes inside moov count toward the same limit: half free boxes plus
  // half trak boxes leaves no room for mvhd.
  return {
      {"a hundred boxes before moov", EmptyBoxes("free", 100) + moov, true},
      {"mvhd the last box the walk reads", EmptyBoxes("free", kMostMovieBoxes - 2) + moov, true},
      {"mvhd one box too far", EmptyBoxes("free", kMostMovieBoxes - 1) + moov, false},
      {"boxes before mvhd count too",
       EmptyBoxes("free", kMostMovieBoxes / 2) +
           MovieBox("moov", EmptyBoxes("trak", kMostMovieBoxes / 2) + header),
       false},
      {"a million boxes before moov", EmptyBoxes("free", 1'000'000) + moov, false},
  };
}

TEST(ReadMovieCreationTest, WalkGivesUpAfterItsBoxesAndReadsLittle) {
  TempFolder folder;
  for (const WalkCase& c : WalkCases()) {
    // The reader gets the already open device, so every byte it pulls goes through the counting
    // override.
    CountingFile file(folder.Create({c.name}, c.content).first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
    const std::optional<QDateTime> read = ReadMovieCreationUtc(file);
    EXPECT_EQ(read, c.found ? std::optional(kMovieCreatedUtc) : std::nullopt) << c.name;
    EXPECT_LE(file.bytesRead(), kMostBytesOfAWalk) << c.name;
  }
}

// Cameras may write moov after the media data: one box of gigabytes, passed
// over by a seek. A sparse file holds it without using the disk.
TEST(ReadMovieCreationTest, MoovAfterHugeMediaDataIsFoundByOneSeek) {
  TempFolder folder;
  // Four GiB does not fit a 32-bit box size, so mdat uses size field 1 and then a 64-bit size that
  // includes its 16-byte header.
  const qint64 mediaBytes = qint64(4) << 30;
  const QByteArray start = Ftyp() + Be32(1) + "mdat" + Be64(uint64_t(16 + mediaBytes));
  const QString path = folder.Create({"huge.mp4"}, start).first();
  {
    QFile writer(path);
    ASSERT_TRUE(writer.open(QIODevice::ReadWrite));
    ASSERT_TRUE(writer.seek(start.size() + mediaBytes));
    // This moov holds a version-1 mvhd, whose 64-bit creation field is read as well.
    ASSERT_TRUE(writer.write(MovieBox("moov", MovieHeaderBox(1, kMovieCreated))) > 0);
  }
  CountingFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(ReadMovieCreationUtc(file), kMovieCreatedUtc);
  // A small byte count shows that mdat was stepped over rather than read.
  EXPECT_LE(file.bytesRead(), kMostBytesOfAWalk);
}

TEST(TakenTimeOfTest, HeldTimeIsUsedWithoutReading) {
  TempFolder folder;
  TRenameItem item;
  AssignPath(
      item,
      folder.Create({"a.jpg"}, TaggedJpeg({{kDateTimeOriginal, "2021:07:04 15:30:12"}})).first());
  // The EXIF time has no zone, so it comes back as written whatever the context's zone.
  const EngineContext context = EngineContext::Fixed(QDateTime::currentDateTimeUtc(), kBerlin);
  EXPECT_EQ(TakenTimeOf(item, context), Floating(2021, 7, 4, 15, 30, 12));
  item.TakenLocal = Floating(1999, 9, 9, 9, 9, 9);
  EXPECT_EQ(TakenTimeOf(item, context), Floating(1999, 9, 9, 9, 9, 9));
  // An invalid held time stands for none: the tag in the file is not read again.
  item.TakenLocal = QDateTime();
  EXPECT_EQ(TakenTimeOf(item, context), std::nullopt);
}

}  // namespace
}  // namespace corvane
