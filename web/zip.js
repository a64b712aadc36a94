// Zip archives of repaired copies: a package's copy, and every copy at once;
// and the folders a zip archive that was given to the page holds, to tell
// a package in a zip archive from any other file.
// The entries are stored as they are, without compression: the archive is
// written in the time it takes to join its pieces, and each entry's checksum
// comes from the engine, which computed it while the copy was made.
// Names are UTF-8 (flagged as such); folders are 0755 and files 0644.

"use strict";

// What an archive without the Zip64 extension can hold.
const ZIP_MOST_ENTRIES = 0xFFFF;
const ZIP_MOST_BYTES = 0xFFFFFFFF;

// The time as a zip archive writes it: two-second steps of local time,
// from 1980 on.
function zipTime(date) {
  const year = Math.max(date.getFullYear(), 1980);
  return {
    time: (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1),
    date: ((year - 1980) << 9) | ((date.getMonth() + 1) << 5) | date.getDate(),
  };
}

// The bytes an entry takes in the archive, headers included.
function zipEntryBytes(entry) {
  const name = new TextEncoder().encode(entry.name).length + (entry.folder ? 1 : 0);
  return 30 + 46 + 2 * name + (entry.folder ? 0 : entry.size);
}

// Whether `entries` fit in one archive.
function zipHolds(entries) {
  let bytes = 22;
  for (const entry of entries) bytes += zipEntryBytes(entry);
  return entries.length <= ZIP_MOST_ENTRIES && bytes <= ZIP_MOST_BYTES;
}

// Gathers an archive's bytes into few pieces: small ones are copied into
// chunks of a few MiB, large ones and Blobs are kept as they are. A Blob of
// tens of thousands of small pieces takes a browser seconds to make.
class ZipPieces {
  constructor() {
    this.pieces = [];
    this.chunk = new Uint8Array(ZipPieces.CHUNK);
    this.used = 0;
  }

  add(piece) {
    const size = piece.size !== undefined ? piece.size : piece.byteLength;
    if (piece instanceof Blob || size >= ZipPieces.CHUNK / 4) {
      this.flush();
      this.pieces.push(piece);
      return;
    }
    if (this.used + size > this.chunk.length) this.flush();
    const bytes = ArrayBuffer.isView(piece)
      ? new Uint8Array(piece.buffer, piece.byteOffset, piece.byteLength) : new Uint8Array(piece);
    this.chunk.set(bytes, this.used);
    this.used += size;
  }

  flush() {
    if (this.used === 0) return;
    this.pieces.push(this.chunk.slice(0, this.used));
    this.used = 0;
  }
}
ZipPieces.CHUNK = 4 << 20;

// The archive of `entries`, each {name, folder: true} or
// {name, data: [pieces of a Blob], size, checksum}, as a Blob; names with
// "/" between folders. Each file entry is given `dataStart`, where its bytes
// begin in the archive. The caller checks zipHolds first.
function zipArchive(entries, when) {
  const encoder = new TextEncoder();
  const stamp = zipTime(when);
  const pieces = new ZipPieces();
  const directory = new ZipPieces();
  let offset = 0;
  let directorySize = 0;
  for (const entry of entries) {
    const name = encoder.encode(entry.folder ? entry.name + "/" : entry.name);
    const size = entry.folder ? 0 : entry.size;
    const checksum = entry.folder ? 0 : entry.checksum;
    // What the local header and the directory's record share, from
    // "version needed" to the name's length.
    const common = (view, at) => {
      view.setUint16(at, 20, true);  // version needed: 2.0
      view.setUint16(at + 2, 0x0800, true);  // the name is UTF-8
      view.setUint16(at + 4, 0, true);  // stored
      view.setUint16(at + 6, stamp.time, true);
      view.setUint16(at + 8, stamp.date, true);
      view.setUint32(at + 10, checksum, true);
      view.setUint32(at + 14, size, true);
      view.setUint32(at + 18, size, true);
      view.setUint16(at + 22, name.length, true);
    };
    const local = new DataView(new ArrayBuffer(30));
    local.setUint32(0, 0x04034B50, true);
    common(local, 4);
    pieces.add(local);
    pieces.add(name);
    if (!entry.folder) {
      for (const piece of entry.data) pieces.add(piece);
      entry.dataStart = offset + 30 + name.length;
    }

    const record = new DataView(new ArrayBuffer(46));
    record.setUint32(0, 0x02014B50, true);
    record.setUint16(4, (3 << 8) | 20, true);  // made on Unix, zip 2.0
    common(record, 6);
    const mode = entry.folder ? 0o40755 : 0o100644;
    record.setUint32(38, ((mode << 16) | (entry.folder ? 0x10 : 0)) >>> 0, true);
    record.setUint32(42, offset, true);
    directory.add(record);
    directory.add(name);
    directorySize += 46 + name.length;
    offset += 30 + name.length + size;
  }
  pieces.flush();
  directory.flush();
  const end = new DataView(new ArrayBuffer(22));
  end.setUint32(0, 0x06054B50, true);
  end.setUint16(8, entries.length, true);
  end.setUint16(10, entries.length, true);
  end.setUint32(12, directorySize, true);
  end.setUint32(16, offset, true);
  return new Blob([...pieces.pieces, ...directory.pieces, end], { type: "application/zip" });
}

// How a zip archive's name ends, in any letter case.
const ZIP_NAME = /\.zip$/i;

// The archive's directory, up to this size, is read to list its folders.
const ZIP_MOST_DIRECTORY_BYTES = 16 << 20;

// The folders at the top of the zip archive `file` ("Font.glyphspackage"
// of "Font.glyphspackage/fontinfo.plist"), whatever its name; none if it is
// no zip archive or its directory is beyond reach (Zip64, or larger than
// the page reads). The directory is at the archive's end, found by the
// record that ends the archive, after which only a comment comes.
async function zipFolderNames(file) {
  const tailSize = Math.min(file.size, 22 + 0xFFFF);
  const tail = new DataView(await file.slice(file.size - tailSize).arrayBuffer());
  let end = tailSize - 22;
  while (end >= 0 && tail.getUint32(end, true) !== 0x06054B50) --end;
  if (end < 0) return [];
  const count = tail.getUint16(end + 10, true);
  const size = tail.getUint32(end + 12, true);
  const offset = tail.getUint32(end + 16, true);
  if (size > ZIP_MOST_DIRECTORY_BYTES || offset + size > file.size - tailSize + end) return [];
  const directory = new DataView(await file.slice(offset, offset + size).arrayBuffer());
  // Names are UTF-8 where the archive flags them so, else in a DOS code
  // page, which writes ASCII as UTF-8 does: either way ".glyphspackage"
  // reads the same.
  const decoder = new TextDecoder();
  const folders = new Set();
  for (let at = 0, entry = 0; entry < count && at + 46 <= size; ++entry) {
    if (directory.getUint32(at, true) !== 0x02014B50) break;
    const nameLength = directory.getUint16(at + 28, true);
    if (at + 46 + nameLength > size) break;
    const name = decoder.decode(new Uint8Array(directory.buffer, at + 46, nameLength));
    const slash = name.indexOf("/");
    if (slash > 0) folders.add(name.slice(0, slash));
    at += 46 + nameLength + directory.getUint16(at + 30, true) + directory.getUint16(at + 32, true);
  }
  return Array.from(folders);
}
