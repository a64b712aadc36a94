// A process started with standard input, output or error closed would hand
// the next file it opens one of those numbers, and whatever it then writes
// to "standard output" (a report, a copy meant for a pipe) would go into
// that file. OpenStandardDescriptors fills each closed one with /dev/null,
// opened so that using it fails as a closed one would: standard input for
// writing only, standard output and error for reading only.

#ifndef QUILLMEND_REPAIR_FILES_STANDARD_DESCRIPTORS_H_
#define QUILLMEND_REPAIR_FILES_STANDARD_DESCRIPTORS_H_

namespace repair {

/// Call first, before anything is opened. False if one could not be filled
/// (the process should then stop).
bool OpenStandardDescriptors();

}  // namespace repair

#endif  // QUILLMEND_REPAIR_FILES_STANDARD_DESCRIPTORS_H_
