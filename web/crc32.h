// CRC-32 (ISO-HDLC, as zip archives and PNG check their contents), eight
// bytes at a step: the page puts every repaired copy in a zip archive, so
// the checksum runs over all its bytes once.

#ifndef QUILLMEND_WEB_CRC32_H_
#define QUILLMEND_WEB_CRC32_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace web {

using Crc32Tables = std::array<std::array<uint32_t, 256>, 8>;

// Table k gives a byte's effect on the checksum k bytes further on.
constexpr Crc32Tables MakeCrc32Tables() {
  Crc32Tables tables{};
  for (uint32_t byte = 0; byte < 256; ++byte) {
    uint32_t crc = byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (crc & 1 ? 0xEDB88320u : 0);
    tables[0][byte] = crc;
  }
  for (size_t k = 1; k < 8; ++k) {
    for (size_t byte = 0; byte < 256; ++byte) {
      const uint32_t previous = tables[k - 1][byte];
      tables[k][byte] = (previous >> 8) ^ tables[0][previous & 0xFF];
    }
  }
  return tables;
}

class Crc32 {
 public:
  void Add(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t size = bytes.size();
    uint32_t crc = ~value_;
    for (; size >= 8; p += 8, size -= 8) {
      const uint32_t low = crc ^ (uint32_t{p[0]} | uint32_t{p[1]} << 8 |
                                  uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
      crc = kTables[7][low & 0xFF] ^ kTables[6][(low >> 8) & 0xFF] ^
            kTables[5][(low >> 16) & 0xFF] ^ kTables[4][low >> 24] ^
            kTables[3][p[4]] ^ kTables[2][p[5]] ^ kTables[1][p[6]] ^ kTables[0][p[7]];
    }
    for (; size > 0; ++p, --size) crc = kTables[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    value_ = ~crc;
  }

  uint32_t value() const { return value_; }

 private:
  static constexpr Crc32Tables kTables = MakeCrc32Tables();

  uint32_t value_ = 0;
};

}  // namespace web

#endif  // QUILLMEND_WEB_CRC32_H_
