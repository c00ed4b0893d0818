#!/usr/bin/env python3
"""Writes the fuzz targets' seeds into fuzz/corpus/: small, valid inputs of
each reader, so that fuzzing starts from what real files look like. Run it
from anywhere; pictures come from ImageMagick's convert. Finds of fuzz runs
are added beside these by hand (named find-*), never by this script."""
import os
import struct
import subprocess
import tempfile

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
DATA = os.path.join(HERE, "..", "..", "data")


def write(target, name, content):
    folder = os.path.join(HERE, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(content, str):
        content = content.encode("utf-8")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(content)


def picture(fmt, size="5x3"):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "p." + fmt)
        subprocess.run(["convert", "-size", size, "xc:gray", path], check=True)
        with open(path, "rb") as f:
            return f.read()


def exif_tiff(tags):
    """A little-endian TIFF header with IFD0 (DateTime) and an Exif IFD
    (DateTimeOriginal, DateTimeDigitized), values as ASCII."""
    ifd0 = [(0x0132, tags.get("DateTime"))]
    exif = [(0x9003, tags.get("DateTimeOriginal")), (0x9004, tags.get("DateTimeDigitized"))]
    ifd0 = [t for t in ifd0 if t[1]]
    exif = [t for t in exif if t[1]]
    entries0 = len(ifd0) + 1
    ifd0_size = 2 + 12 * entries0 + 4
    exif_at = 8 + ifd0_size
    exif_size = 2 + 12 * len(exif) + 4
    data_at = exif_at + exif_size
    blob = b""
    def entry(tag, value):
        nonlocal blob
        raw = value.encode("ascii") + b"\0"
        at = data_at + len(blob)
        blob += raw
        return struct.pack("<HHII", tag, 2, len(raw), at)
    out0 = struct.pack("<H", entries0)
    for tag, value in ifd0:
        out0 += entry(tag, value)
    out0 += struct.pack("<HHII", 0x8769, 4, 1, exif_at) + b"\0\0\0\0"
    out1 = struct.pack("<H", len(exif))
    for tag, value in exif:
        out1 += entry(tag, value)
    out1 += b"\0\0\0\0"
    return b"II*\0" + struct.pack("<I", 8) + out0 + out1 + blob


def jpeg_with_exif(tags):
    jpeg = picture("jpg", "16x16")
    payload = b"Exif\0\0" + exif_tiff(tags)
    app1 = b"\xff\xe1" + struct.pack(">H", len(payload) + 2) + payload
    return jpeg[:2] + app1 + jpeg[2:]


def box(kind, content):
    return struct.pack(">I", 8 + len(content)) + kind + content


def movie(brand, version, created):
    if version == 0:
        header = struct.pack(">B3xII", 0, created, created) + b"\0" * 88
    else:
        header = struct.pack(">B3xQQ", 1, created, created) + b"\0" * 88
    return box(b"ftyp", brand + b"\0\0\0\0" + brand) + box(b"moov", box(b"mvhd", header))


def placeable_wmf():
    words = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, 1440, 720, 1440, 0)
    checksum = 0
    for i in range(10):
        checksum ^= struct.unpack_from("<H", words, i * 2)[0]
    meta = struct.pack("<HHHIHIH", 1, 9, 0x300, 12, 0, 0, 0)
    return words + struct.pack("<H", checksum) + meta


def emf():
    header = bytearray(88)
    struct.pack_into("<II", header, 0, 1, 88)
    struct.pack_into("<iiii", header, 8, 0, 0, 99, 49)
    struct.pack_into("<iiii", header, 24, 0, 0, 2540, 1270)
    struct.pack_into("<II", header, 40, 0x464D4520, 0x10000)
    struct.pack_into("<I", header, 48, 88)
    struct.pack_into("<iiii", header, 72, 1920, 1080, 508, 286)
    return bytes(header)


# The first byte picks the reader: jpg png bmp ico tif emf wmf.
for index, fmt in enumerate(["jpg", "png", "bmp", "ico", "tif"]):
    write("image_size", fmt, bytes([index]) + picture(fmt))
write("image_size", "emf", b"\x05" + emf())
write("image_size", "wmf", b"\x06" + placeable_wmf())
write("image_size", "progressive-jpg", b"\x00" + subprocess.run(
    ["convert", "-size", "7x9", "xc:white", "-interlace", "JPEG", "jpg:-"],
    check=True, capture_output=True).stdout)

taken = {"DateTimeOriginal": "2024:08:01 09:15:00", "DateTimeDigitized": "2024:08:01 09:15:01",
         "DateTime": "2024:08:02 10:00:00"}
write("taken_time", "jpeg-all-three", jpeg_with_exif(taken))
write("taken_time", "jpeg-datetime-only", jpeg_with_exif({"DateTime": "2023:12:31 23:59:59"}))
write("taken_time", "tiff-exif", exif_tiff(taken))
write("taken_time", "mp4-version0", movie(b"isom", 0, 3805000000))
write("taken_time", "mov-version1", movie(b"qt  ", 1, 3805000000))
write("taken_time", "png-no-date", picture("png"))
# More empty boxes before moov than the movie reader walks (kMostMovieBoxes),
# so that mutations start where a walk must give up, not run on.
write("taken_time", "mp4-boxes-past-the-walk",
      box(b"free", b"") * 1100 + movie(b"isom", 0, 3805000000))

write("preset", "every-key", "\ufeff{\r\n" + ",\r\n".join([
    '"find":"a\\\\b\\"c"', '"replace":"$1 \\\\U2"', '"regex":true', '"pattern":"{name}_{counter}"',
    '"counterStart":"7"', '"digits":"4"', '"case":3', '"changeExt":True', '"newExt":"txt"',
    '"conflict":2', '"insertText":"x"', '"insertPos":"-1"', '"removeFirst":"1"',
    '"removeLast":"2"', '"removeFromPos":" 3"', '"removeTillPos":"4 "',
    '"charactersToRemove":"_-"', '"collapseDoubleSpaces":false', '"cropBefore":"["',
    '"cropAfter":"]"', '"padNumbers":"2"', '"includeSubfolders":true', '"batchMode":1',
    '"destination":"/tmp/out"', '"touchModifiedNow":false', '"extCase":1']) + "\r\n}\r\n")
write("preset", "few-keys-lf", '{"pattern":"{date:yyyy-mm-dd}","case":-1,"extCase":9}\n')

with open(os.path.join(DATA, "transl.dt"), "rb") as f:
    catalogue = f.read()
write("catalogue", "shipped-de", b"de\0Add Files...\0" + catalogue[:2000])
write("catalogue", "small-crlf", b"FR\0File\0\xef\xbb\xbf3\r\nEnglish\r\nDeutsch\r\nFran\xc3\xa7ais\r\n"
      b"en\r\nde\r\nfr\r\nFile\r\nDatei\r\n\r\n")

write("undo_log", "two-lines", b"\xef\xbb\xbfOriginal,New\r\n\"/home/a/x.txt\",\"/home/a/y.txt\"\r\n"
      b"\"/home/a/\xc3\xa9 1.jpg\",\"/home/b/\xc3\xa9 2.jpg\"\r\n")
write("undo_log", "cut-by-a-kill", b"\xef\xbb\xbfOriginal,New\r\n\"/a\",\"/b\"\r\n\"/c\",\"/d" + b"\0" * 12)
write("undo_log", "hand-edited", b"Original,New\n  /a\",\"/b  \r\"c\",\"d\"\n\"odd\"\"\",\"x\"\n")

write("version_pages", "optional", b"25/24\r\n\0Faster renames\r\n\r\nNew keywords\r\n\0")
write("version_pages", "mandatory-translated", b"\xef\xbb\xbf30/25\n\0One change\n\0Version %s ist da, 100%%")
write("version_pages", "malformed", b"25/x\0\0%d")

for name, pattern, file_name in [
    ("keywords", "{name}_{counter}_{ext}_{parent}_{folder}_{size}", "Photo 01.JPG"),
    ("dates", "{date:yyyy-mm-dd hh:nn:ss}{time:hh:mm ampm}{created:dddd, mmmm d}", "a.txt"),
    ("standard-formats", "{modified:c}{modified:ddddd}{modified:dddddd}{taken:t}{taken:tt}", "b"),
    ("quoted", "{date:'yy' \"mm\" a/p h:m:s z zzz}{taken}", ".profile"),
    ("images", "{imgw}x{imgh} {list} {name:2:3}", "name.with.dots.png"),
]:
    write("pattern", name, pattern.encode() + b"\0" + file_name.encode())

for name, find, replace, text in [
    ("groups", r"(\w+)-(\d+)", r"$2_\U1 ${1} $$ \\", "Photo-0042"),
    ("named", r"(?<year>\d{4})(?<rest>.*)", r"\g<rest>${year}$+$&", "2024trip"),
    ("context", r"(?<=a)b", r"$`|$'|$_|\L1\F1\I1", "abab ab"),
    ("empty-matches", r"x*", r"-", "axxb"),
    ("plain-dollars", r"$1", r"\1", "price $1"),
]:
    write("find_replace", name, "\0".join([find, replace, text]).encode())
