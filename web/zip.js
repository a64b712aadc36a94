// Zip archives of repaired copies: a package's copy, and every copy at once.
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

// The archive of `entries`, each {name, folder: true} or
// {name, data: [pieces of a Blob], size, checksum}, as a Blob; names with
// "/" between folders. The caller checks zipHolds first.
function zipArchive(entries, when) {
  const encoder = new TextEncoder();
  const stamp = zipTime(when);
  const pieces = [];
  const directory = [];
  let offset = 0;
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
    pieces.push(local, name);
    if (!entry.folder) pieces.push(...entry.data);

    const record = new DataView(new ArrayBuffer(46));
    record.setUint32(0, 0x02014B50, true);
    record.setUint16(4, (3 << 8) | 20, true);  // made on Unix, zip 2.0
    common(record, 6);
    const mode = entry.folder ? 0o40755 : 0o100644;
    record.setUint32(38, ((mode << 16) | (entry.folder ? 0x10 : 0)) >>> 0, true);
    record.setUint32(42, offset, true);
    directory.push(record, name);
    offset += 30 + name.length + size;
  }
  let directorySize = 0;
  for (const piece of directory) directorySize += piece.byteLength;
  const end = new DataView(new ArrayBuffer(22));
  end.setUint32(0, 0x06054B50, true);
  end.setUint16(8, entries.length, true);
  end.setUint16(10, entries.length, true);
  end.setUint32(12, directorySize, true);
  end.setUint32(16, offset, true);
  return new Blob([...pieces, ...directory, end], { type: "application/zip" });
}
