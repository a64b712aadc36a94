// Throughput of the repair pass, in bytes of the document per second, on
// generated documents that look like a large CJK font source
// (document_generator.h).
//
// The argument of the document benchmarks is the share of glyphs, in
// percent, whose note is damaged; the single-run benchmark takes the size of
// a document that is one damaged run with no double quote, in MiB. Rates are
// in bytes of input per second (Google Benchmark's M/s and G/s are MiB/s and
// GiB/s). The document benchmarks report wall time, as the comparison with
// cp does.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "bench/document_generator.h"
#include "repair/pass/repair_pass.h"

namespace {

constexpr size_t kDocumentSize = size_t{32} << 20;
constexpr uint64_t kSeed = 4;

// Keeps nothing but the count, so that only the pass itself is measured.
class CountingSink : public repair::ByteSink {
 public:
  void Write(std::string_view bytes) override { size_ += bytes.size(); }
  size_t size() const { return size_; }

 private:
  size_t size_ = 0;
};

// Made once per argument and kept: generating costs more than repairing.
const std::string& Document(int damaged_percent) {
  static std::map<int, std::string> documents;
  auto [it, added] = documents.try_emplace(damaged_percent);
  if (added) {
    it->second =
        repair_bench::MakeDocument({kDocumentSize, damaged_percent, kSeed});
  }
  return it->second;
}

const std::string& SingleRunDocument(size_t mib) {
  static std::map<size_t, std::string> documents;
  auto [it, added] = documents.try_emplace(mib);
  if (added) {
    it->second = repair_bench::MakeSingleRunDocument(mib << 20, kSeed);
  }
  return it->second;
}

void BM_RepairText(benchmark::State& state) {
  const std::string& document = Document(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CountingSink sink;
    repair::RepairText(document, &sink);
    benchmark::DoNotOptimize(sink.size());
  }
  state.SetBytesProcessed(
      static_cast<int64_t>(state.iterations() * document.size()));
}
BENCHMARK(BM_RepairText)
    ->Arg(0)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_SurveyText(benchmark::State& state) {
  const std::string& document = Document(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const repair::RepairReport report = repair::RepairText(document, nullptr);
    benchmark::DoNotOptimize(report.runs_found);
  }
  state.SetBytesProcessed(
      static_cast<int64_t>(state.iterations() * document.size()));
}
BENCHMARK(BM_SurveyText)
    ->Arg(0)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_RepairSingleRun(benchmark::State& state) {
  const std::string& document =
      SingleRunDocument(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    CountingSink sink;
    repair::RepairText(document, &sink);
    benchmark::DoNotOptimize(sink.size());
  }
  state.SetBytesProcessed(
      static_cast<int64_t>(state.iterations() * document.size()));
}
BENCHMARK(BM_RepairSingleRun)
    ->Arg(50)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
