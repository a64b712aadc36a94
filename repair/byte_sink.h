// Where repaired bytes go: a file being written, or a string in tests.

#ifndef QUILLMEND_REPAIR_BYTE_SINK_H_
#define QUILLMEND_REPAIR_BYTE_SINK_H_

#include <string>
#include <string_view>

namespace repair {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  /// Takes the next bytes. A sink that fails remembers it and says so when
  /// it is finished (see AtomicFile::Commit); writers do not stop for it.
  virtual void Write(std::string_view bytes) = 0;
};

class StringSink : public ByteSink {
 public:
  explicit StringSink(std::string* out) : out_(out) {}
  void Write(std::string_view bytes) override { out_->append(bytes); }

 private:
  std::string* out_;
};

/// Collects small writes into blocks of about a MiB before handing them to a
/// sink, so that escapes can be written one by one cheaply while the memory
/// held stays bounded. A null sink drops everything.
class BlockWriter {
 public:
  static constexpr size_t kBlockSize = size_t{1} << 20;

  explicit BlockWriter(ByteSink* sink) : sink_(sink) {}
  ~BlockWriter() { Flush(); }
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;

  void Write(std::string_view bytes) {
    if (sink_ == nullptr) return;
    if (buffer_.size() + bytes.size() > kBlockSize) Flush();
    if (bytes.size() >= kBlockSize) {
      sink_->Write(bytes);
    } else {
      buffer_.append(bytes);
    }
  }

  /// The buffer itself, for appending in place; call FlushIfFull after.
  std::string* buffer() { return &buffer_; }
  void FlushIfFull() {
    if (buffer_.size() >= kBlockSize) Flush();
  }

  void Flush() {
    if (sink_ != nullptr && !buffer_.empty()) sink_->Write(buffer_);
    buffer_.clear();
  }

 private:
  ByteSink* sink_;
  std::string buffer_;
};

}  // namespace repair

#endif  // QUILLMEND_REPAIR_BYTE_SINK_H_
