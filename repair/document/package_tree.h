// A package document: a folder NAME.glyphspackage that holds one font's
// text in several files (fontinfo.plist, order.plist, glyphs/A.glyph, ...),
// each in the syntax of a document file. Its parts, the .plist and .glyph
// files, go through the repair pass; everything else in it, empty folders
// included, is copied byte for byte with its mode. Nothing outside the
// folder is ever reached: a link inside is copied as a link, never read
// through.
//
// A package is read twice: a survey finds what there is to repair, then
// the copy is written from a second walk that must find the package just
// as the survey left it. What is kept between the two is a small record
// per entry, not the files' bytes. A copy that replaces the package itself
// walks it a third time, without reading, immediately before it takes its
// place (CheckPackageUnchanged), so that a save made meanwhile is never
// replaced.
//
// Each entry's copy keeps the entry's mode, extended attributes and, where
// its bytes are copied unchanged (and for a link), its times
// (atomic_folder.h).

#ifndef QUILLMEND_REPAIR_DOCUMENT_PACKAGE_TREE_H_
#define QUILLMEND_REPAIR_DOCUMENT_PACKAGE_TREE_H_

#include <sys/types.h>
#include <time.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "repair/document/document_report.h"
#include "repair/document/refusal.h"
#include "repair/files/atomic_folder.h"
#include "repair/files/file_identity.h"
#include "repair/files/status.h"
#include "repair/pass/repair_pass.h"
#include "repair/pass/text_encoding.h"

namespace repair {

enum class PackageEntryKind : unsigned char {
  kFolder,
  kFile,  // copied as it is
  kPart,  // a .plist or .glyph file: repaired
  kLink,
};

struct PackageEntry {
  std::string path;  // inside the package: "glyphs/A.glyph"
  PackageEntryKind kind = PackageEntryKind::kFile;
  bool damaged = false;  // a part with a run to repair
  mode_t mode = 0;   // all twelve bits
  /// As surveyed: a file's or a link's (of the link itself); a folder's
  /// identity (its times change with what it holds, which the walk sees).
  FileStamp stamp;
  struct timespec accessed {};  // a file's or a link's, as surveyed
  std::string link;  // a link's text
};

struct PackageSurvey {
  /// In the order of a walk: a folder before what it holds, names sorted.
  std::vector<PackageEntry> entries;
  DocumentReport report;  // of all parts together; left runs name their part
  /// Set before the survey: whether it, and the copy, repair text read in
  /// a code page (repair_pass.h).
  Misreadings misreadings = Misreadings::kReport;
};

/// The longest path inside a package that a copy can make, in bytes: the
/// copy makes each entry by its path, which the system takes up to PATH_MAX.
size_t LongestPathInPackage();

/// How an operation on a package went, and the entry it went wrong at (""
/// for the package itself): the system failed (status), the package cannot
/// be copied (refusal kTooDeep), a part is not UTF-8 text (encoding), or
/// the user asked to stop (cancelled).
struct PackageStatus {
  Status status;
  std::string part;
  Refusal refusal;
  TextEncoding encoding = TextEncoding::kUtf8;
  bool cancelled = false;
  bool ok() const {
    return status.ok() && !refusal && encoding == TextEncoding::kUtf8 && !cancelled;
  }
};

/// Asked before each entry of a walk: whether the user has asked to stop.
/// A package of tens of thousands of files takes seconds to walk, which a
/// Cancel must not wait for.
using StopRequested = std::function<bool()>;

/// Surveys the package open as `package_fd`. Each damaged run is told to
/// `observer`, if any, with its part. An entry that is not a file, a folder
/// or a link is refused (kNotAFile), as is a file that cannot be read.
PackageStatus SurveyPackage(int package_fd, FindingObserver* observer,
                            PackageSurvey* survey, const StopRequested& stop = {});

/// Writes the repaired copy of the package that `survey` was made of into
/// `copy`; kChanged when the package is no longer what the survey found.
PackageStatus CopyPackage(int package_fd, const PackageSurvey& survey,
                          AtomicFolder* copy, const StopRequested& stop = {});

/// Whether the package surveyed as `survey`, open as `package_fd`, is still
/// what the survey found, and still at `package` (the name it was opened
/// by), for a copy that is to take its place: kChanged, naming the entry,
/// for an entry rewritten, replaced, added or removed, or for another
/// package at that name.
PackageStatus CheckPackageUnchanged(int package_fd, const std::filesystem::path& package,
                                    const PackageSurvey& survey);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_DOCUMENT_PACKAGE_TREE_H_
