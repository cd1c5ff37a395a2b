#!/usr/bin/env python3
"""Writes a decrypted launcher bundle (name prefix + zip archive) of 1,875 bytes whose one bzip2 entry claims
1,000 bytes and inflates to 2.4 GB of zeros. The zip reader must stop at the claimed size, not the real one.

Usage: make_bzip2_bomb.py OUTPUT   (takes about 20 seconds: the zeros are compressed for real)
"""
import base64
import bz2
import struct
import sys
import zlib

INFLATED = 2_400_000_000
CLAIMED = 1_000
ENTRY = b"launcher.dll"
BZIP2 = 12


def compress_zeros(count):
    compressor = bz2.BZ2Compressor(9)
    chunk = bytes(1 << 24)
    parts, crc = [], 0
    while count > 0:
        piece = chunk[: min(count, len(chunk))]
        parts.append(compressor.compress(piece))
        crc = zlib.crc32(piece, crc)
        count -= len(piece)
    parts.append(compressor.flush())
    return b"".join(parts), crc


def archive(data, crc):
    # Version 4.6 is the one that introduced bzip2 entries; no data descriptor, no extra fields.
    common = struct.pack("<HHHHHIII", 46, 0, BZIP2, 0, 0x5021, crc, len(data), CLAIMED)
    local = b"PK\x03\x04" + common + struct.pack("<HH", len(ENTRY), 0) + ENTRY
    central = (b"PK\x01\x02" + struct.pack("<H", 46) + common +
               struct.pack("<HHHHHII", len(ENTRY), 0, 0, 0, 0, 0, 0) + ENTRY)
    offset = len(local) + len(data)
    end = b"PK\x05\x06" + struct.pack("<HHHHIIH", 0, 0, 1, 1, len(central), offset, 0)
    return local + data + central + end


def main():
    # The name prefix the launcher bundle "res/launcher.assets" carries before its archive.
    prefix = base64.b64encode("launcher.assets".encode("utf-16-le"))
    data, crc = compress_zeros(INFLATED)
    with open(sys.argv[1], "wb") as out:
        out.write(prefix + archive(data, crc))


if __name__ == "__main__":
    main()
