// Where repaired bytes go: a file being written, or a string in tests.

#ifndef QUILLMEND_REPAIR_PASS_BYTE_SINK_H_
#define QUILLMEND_REPAIR_PASS_BYTE_SINK_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace repair {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  /// Takes the next bytes. A sink that fails remembers it and says so when
  /// it is finished (see AtomicFile::Commit); writers do not stop for it.
  virtual void Write(std::string_view bytes) = 0;
  /// Takes several pieces in a row, as if written one after the other. A
  /// file takes them in one system call (writev): each call costs a few
  /// microseconds, and a document has thousands of pieces between its runs.
  virtual void WriteGathered(const std::string_view* pieces, size_t count) {
    for (size_t i = 0; i < count; ++i) Write(pieces[i]);
  }
  /// Whether the sink takes no more bytes, for good (the person waiting
  /// asked to stop): a writer may then stop early, as what it writes is no
  /// longer of use. Asked once per block handed on.
  virtual bool Closed() const { return false; }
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
/// held stays bounded. Bytes that stay put until the next Flush, such as the
/// mapped document, can be passed on by reference instead of copied
/// (WriteLasting): the sink then gets the block's pieces together. A null
/// sink drops everything.
class BlockWriter {
 public:
  static constexpr size_t kBlockSize = size_t{1} << 20;
  /// Pieces held at most, copied or not, before they are handed on.
  static constexpr size_t kMaxPieces = 256;
  /// Lasting bytes shorter than this are copied all the same.
  static constexpr size_t kMinLastingSize = 512;

  explicit BlockWriter(ByteSink* sink) : sink_(sink) {}
  ~BlockWriter() { Flush(); }
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;

  /// Copies `bytes`; a piece of a block or more is handed on at once.
  void Write(std::string_view bytes) {
    if (sink_ == nullptr) return;
    if (bytes.size() >= kBlockSize) {
      Flush();
      sink_->Write(bytes);
      closed_ = sink_->Closed();
      return;
    }
    if (buffer_.size() + bytes.size() > kBlockSize) Flush();
    buffer_.append(bytes);
  }

  /// Passes `bytes` on without copying them; they must stay as they are
  /// until the next Flush (at the latest, until the writer is destroyed).
  void WriteLasting(std::string_view bytes) {
    // A short piece is cheaper to copy than to hand on by itself.
    if (bytes.size() < kMinLastingSize) {
      Write(bytes);
      return;
    }
    if (sink_ == nullptr) return;
    Seal();
    pieces_.push_back({bytes.data(), 0, bytes.size()});
    lasting_size_ += bytes.size();
    if (lasting_size_ >= kBlockSize || pieces_.size() >= kMaxPieces) Flush();
  }

  /// Whether the sink said, when it was last handed a block, that it takes
  /// no more (ByteSink::Closed).
  bool closed() const { return closed_; }

  /// The buffer itself, for appending in place; call FlushIfFull after.
  std::string* buffer() { return &buffer_; }
  void FlushIfFull() {
    if (buffer_.size() >= kBlockSize) Flush();
  }

  void Flush() {
    if (sink_ == nullptr) {
      buffer_.clear();
      return;
    }
    Seal();
    if (pieces_.size() == 1 && pieces_[0].data == nullptr) {
      sink_->Write(buffer_);  // the usual case when nothing was passed on
    } else if (!pieces_.empty()) {
      views_.clear();
      for (const Piece& piece : pieces_) {
        views_.emplace_back(
            piece.data != nullptr ? piece.data : buffer_.data() + piece.offset,
            piece.size);
      }
      sink_->WriteGathered(views_.data(), views_.size());
    }
    closed_ = sink_->Closed();
    pieces_.clear();
    buffer_.clear();
    sealed_ = 0;
    lasting_size_ = 0;
  }

 private:
  // Bytes passed on (data set) or copied into buffer_ (data null, at offset:
  // the buffer may move as it grows).
  struct Piece {
    const char* data;
    size_t offset;
    size_t size;
  };

  // Turns what was copied into the buffer since the last piece into one.
  void Seal() {
    if (buffer_.size() == sealed_) return;
    if (!pieces_.empty() && pieces_.back().data == nullptr) {
      pieces_.back().size += buffer_.size() - sealed_;
    } else {
      pieces_.push_back({nullptr, sealed_, buffer_.size() - sealed_});
    }
    sealed_ = buffer_.size();
  }

  ByteSink* sink_;
  std::string buffer_;
  std::vector<Piece> pieces_;
  std::vector<std::string_view> views_;
  size_t sealed_ = 0;        // bytes of buffer_ that pieces_ hold
  size_t lasting_size_ = 0;  // bytes of pieces_ passed on by reference
  bool closed_ = false;
};

}  // namespace repair

#endif  // QUILLMEND_REPAIR_PASS_BYTE_SINK_H_
